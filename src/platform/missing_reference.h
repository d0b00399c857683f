#pragma once
// One log line per missing reference of a component, not one per frame: a
// component whose scene data names nothing (or something gone) says so once,
// with its object's path, and skips the work that needs it.
#include <string>
#include <string_view>

namespace engine {

class Component;

class MissingReferenceReport {
 public:
  /// Logs "<Type> on <path>: <what>; skipped" the first time `missing` is
  /// true since it was last false. Returns `missing`.
  bool check(bool missing, const Component& c, std::string_view what);

 private:
  bool reported_ = false;
};

}  // namespace engine
