/*
 * Starts each record on an in-memory preference store and hands back replaced ones.
 */
#include "platform/services/services.h"

namespace engine {

Services::Services() : prefs_(PreferenceStore::inMemory()) {}
Services::~Services() = default;

std::unique_ptr<PreferenceStore> Services::setPrefs(std::unique_ptr<PreferenceStore> store) {
  std::swap(prefs_, store);
  // prefs() dereferences this unchecked, so null must not stay.
  if (!prefs_) prefs_ = PreferenceStore::inMemory();
  return store;
}

}  // namespace engine
