#pragma once
// Sets or unsets environment variables for a test and restores them after.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

class EnvOverride {
 public:
  EnvOverride() = default;
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;
  ~EnvOverride() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

  /// Sets `name` to `value`, or unsets it when `value` is empty (nullopt).
  void set(const char* name, std::optional<std::string> value) {
    if (!saved_.contains(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};
