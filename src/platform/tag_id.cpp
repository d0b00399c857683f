#include "platform/tag_id.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

struct Hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

TagId::TagId(std::string_view name) {
  // Worlds live on one thread each, but tests build them on several.
  static std::mutex guard;
  static std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> numbers;
  std::lock_guard<std::mutex> lock(guard);
  auto at = numbers.find(name);
  if (at == numbers.end()) at = numbers.emplace(std::string(name), uint32_t(numbers.size())).first;
  value_ = at->second;
}

}  // namespace engine
