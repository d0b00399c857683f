/*
 * Keeps one flag between calls to turn a repeated check into a single log line per outage.
 */
#include "platform/missing_reference.h"

#include "platform/base/log.h"
#include "platform/game_object.h"

namespace engine {

bool MissingReferenceReport::check(bool missing, const Component& c, std::string_view what) {
  if (!missing) {
    // Rearms the report: true, true, false, true logs twice.
    reported_ = false;
    return false;
  }
  if (!reported_) {
    reported_ = true;
    log(std::string(c.typeName()) + " on " + c.gameObject().path() + ": " + std::string(what) + "; skipped");
  }
  return true;
}

}  // namespace engine
