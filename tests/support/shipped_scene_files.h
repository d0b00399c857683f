#pragma once
// Walks the shipped scene files as JSON, for tests that check what every
// scene writes (meshes it names, tags it gives).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

/// Calls `visit(object, file)` for every JSON object in every shipped scene file.
inline void forEachSceneObject(const std::function<void(const nlohmann::json&, const std::string&)>& visit) {
  std::filesystem::path scenes = std::filesystem::path(PREDATOR_ASSET_DIR) / "scenes";
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                            const std::string& file) {
    if (j.is_object()) {
      visit(j, file);
      for (auto& [k, v] : j.items()) walk(v, file);
    } else if (j.is_array()) {
      for (auto& v : j) walk(v, file);
    }
  };
  for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << entry.path();
    walk(doc, entry.path().filename().string());
  }
}
