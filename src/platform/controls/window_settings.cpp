/*
 * Turns window settings into JSON text and back, and checks what comes in. parse() starts from the
 * defaults, lets readInt() and readFlag() overwrite those the text names, and gives either a whole
 * set or the first error. loadWindowSettings() reaches parse() by way of loadSettingsFile();
 * saveWindowSettings() writes what toJson() gives.
 */
#include "platform/controls/window_settings.h"

#include <nlohmann/json.hpp>

#include "platform/storage/json_text.h"
#include "platform/storage/settings_file.h"

namespace engine {

namespace {

constexpr size_t kMaxWindowFileBytes = 16 * 1024;

/// Reads a whole-number setting within [low, high]; "" or why not.
Status readInt(const nlohmann::json& doc, const char* key, int low, int high, int& into) {
  // An absent key is no error: `into` keeps the default it came with.
  if (!doc.contains(key)) return {};
  const nlohmann::json& v = doc[key];
  if (!v.is_number_integer()) return Error{std::string(key) + " must be a whole number"};
  // Read wide and narrowed after the range check; straight to int, 4294967616 could turn into 320
  // and pass as a width.
  long long n = v.get<long long>();
  if (n < low || n > high)
    return Error{std::string(key) + " must be " + std::to_string(low) + " to " + std::to_string(high) + ", not " +
                 std::to_string(n)};
  into = int(n);
  return {};
}

Status readFlag(const nlohmann::json& doc, const char* key, bool& into) {
  if (!doc.contains(key)) return {};
  if (!doc[key].is_boolean()) return Error{std::string(key) + " must be true or false"};
  into = doc[key].get<bool>();
  return {};
}

}  // namespace

std::string WindowSettings::toJson() const {
  // The ordered kind writes keys in the order they are set here; a key added here must also join
  // the list in parse().
  nlohmann::ordered_json doc;
  doc["version"] = 1;
  doc["width"] = width;
  doc["height"] = height;
  doc["fullscreen"] = fullscreen;
  doc["vsync"] = vsync;
  doc["pauseOnFocusLoss"] = pauseOnFocusLoss;
  doc["antialiasing"] = antialiasing;
  doc["maxFps"] = maxFps;
  return doc.dump(2) + "\n";
}

Result<WindowSettings> WindowSettings::parse(std::string_view text) {
  Result<nlohmann::json> parsed = parseSettingsObject(
      text, {"version", "width", "height", "fullscreen", "vsync", "pauseOnFocusLoss", "antialiasing", "maxFps"});
  if (!parsed) return Error{parsed.error()};
  const nlohmann::json& doc = *parsed;
  WindowSettings s;
  // All readers run while the list is built; the loop then returns the first error in this order,
  // and `s` is dropped.
  for (const Status& e :
       {readInt(doc, "width", kMinWindowWidth, kMaxWindowWidth, s.width),
        readInt(doc, "height", kMinWindowHeight, kMaxWindowHeight, s.height), readFlag(doc, "fullscreen", s.fullscreen),
        readFlag(doc, "vsync", s.vsync), readFlag(doc, "pauseOnFocusLoss", s.pauseOnFocusLoss),
        readInt(doc, "antialiasing", 0, 8, s.antialiasing), readInt(doc, "maxFps", 0, kMaxFrameRateCap, s.maxFps)})
    if (!e) return Error{e.error()};
  // The range check lets 3 through; this does not.
  if (s.antialiasing != 0 && s.antialiasing != 2 && s.antialiasing != 4 && s.antialiasing != 8)
    return Error{"antialiasing must be 0, 2, 4 or 8, not " + std::to_string(s.antialiasing)};
  // The range from 0 admits 5, which is below the smallest cap.
  if (s.maxFps != 0 && s.maxFps < kMinFrameRateCap)
    return Error{"maxFps must be 0 or " + std::to_string(kMinFrameRateCap) + " to " + std::to_string(kMaxFrameRateCap) +
                 ", not " + std::to_string(s.maxFps)};
  return s;
}

WindowSettings loadWindowSettings(const std::filesystem::path& file) {
  return loadSettingsFile(file, "window settings", kMaxWindowFileBytes, WindowSettings{});
}

Status saveWindowSettings(const std::filesystem::path& file, const WindowSettings& settings) {
  return saveSettingsText(file, settings.toJson());
}

}  // namespace engine
