#pragma once
// Tag numbers: every tag name is given a number the first time it is met
// (a scene sets it, or the game asks for it), the same for equal names for
// the whole run. Objects keep their tag's number beside its name, so
// comparing tags and finding objects by tag compares numbers, not strings;
// hot code keeps the number of the tag it looks for (TagId{"Player"}).
#include <cstdint>
#include <string_view>

namespace engine {

class TagId {
 public:
  /// The number of `name` (given now when it is new).
  explicit TagId(std::string_view name);
  bool operator==(const TagId&) const = default;
  uint32_t value() const { return value_; }

 private:
  uint32_t value_;
};

}  // namespace engine
