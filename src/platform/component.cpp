/*
 * Carries out the component calls that need the owning object or its world, reaching both through
 * object_. Enabling, the active test and starting a sequence by handle allow for a component not
 * yet attached; transform(), world() and the stop calls require an object.
 */
#include "platform/component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/component_cast.h"

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "platform/world_internal.h"

namespace engine {

Component::~Component() { detail::releaseSlot(slot_); }

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool enabled) {
  // Setting the same value again returns early, so the world is told of real changes only.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an object only the flag is stored.
  if (object_) WorldInternals::componentEnabledChanged(object_->world(), *this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : "Component"; }

SequenceId Component::startSequence(Sequence seq) {
  // A sequence only runs on an active object, like its owner's hooks.
  if (!object_ || destroyed_ || !object_->activeInHierarchy()) return {};
  return world().sequencer().start(*this, std::move(seq));
}

// True means the name was found: on an inactive object the inner call still starts nothing.
bool Component::startSequence(std::string_view name) {
  if (!type_) return false;
  const SequenceInfo* info = type_->sequence(name);
  if (!info) return false;
  startSequence(info->make(*this));
  return true;
}

void Component::stopSequence(SequenceId id) { world().sequencer().cancel(id); }

void Component::stopAllSequences() { world().sequencer().cancelAll(*this); }

namespace detail {

uint32_t componentClassNumber(const std::type_info& type) {
  // Worlds live on one thread each, but tests build them on several.
  static std::mutex guard;
  static std::unordered_map<std::type_index, uint32_t> numbers;
  std::lock_guard<std::mutex> lock(guard);
  // The argument is computed before insertion, so the first type gets 1 and the second 2, while a
  // known type keeps its number. Zero, the initial classNumber_, is not handed out.
  auto [at, added] = numbers.try_emplace(std::type_index(type), uint32_t(numbers.size() + 1));
  return at->second;
}

}  // namespace detail

}  // namespace engine
