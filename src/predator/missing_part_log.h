#pragma once
// A prey or prop that lacks a component its kind needs is skipped for the
// step that needs it. The scene's mistake is logged once per object and
// part, not on every contact.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/game_object.h"

namespace game::predator {

class MissingPartLog {
 public:
  /// `who` names the reporting component in the log line.
  explicit MissingPartLog(std::string who) : who_(std::move(who)) {}

  /// Returns `part`; when it is null, logs "<who>: <path> has no <what>;
  /// skipped" the first time for this object and part.
  template <class T>
  T* need(T* part, const engine::GameObject& object, std::string_view what) {
    if (!part) report(object, what);
    return part;
  }

 private:
  void report(const engine::GameObject& object, std::string_view what);
  std::string who_;
  std::set<std::pair<uint64_t, std::string>> seen_;
};

}  // namespace game::predator
