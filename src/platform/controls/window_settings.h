#pragma once
// Window settings: how the window opens and behaves, kept between runs.
//
//   File      window.json in the data directory:
//               { "version": 1, "width": 1280, "height": 720,
//                 "fullscreen": false, "vsync": true, "pauseOnFocusLoss": true,
//                 "antialiasing": 0, "maxFps": 0 }
//             width and height are the windowed size in screen units
//             (kept while fullscreen, so leaving fullscreen restores it).
//             antialiasing is the multisample count: 0 (off), 2, 4 or 8.
//             maxFps caps the frame rate when the swaps do not wait for
//             the display: 0 caps it at the display's refresh rate,
//             otherwise 10 to 1000 frames per second.
//             Settings left out keep their defaults. A file that is not
//             valid JSON, names an unknown setting, or holds a value of the
//             wrong kind or out of range is rejected whole: one log line,
//             the defaults are used, and the file stays as it is until the
//             player changes a setting.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace engine {

inline constexpr std::string_view kWindowSettingsFileName = "window.json";

/// Smallest and largest windowed size accepted.
inline constexpr int kMinWindowWidth = 320, kMinWindowHeight = 180;
inline constexpr int kMaxWindowWidth = 7680, kMaxWindowHeight = 4320;
/// Range of a frame-rate cap other than 0.
inline constexpr int kMinFrameRateCap = 10, kMaxFrameRateCap = 1000;

struct WindowSettings {
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  /// Losing the window's focus pauses a running level.
  bool pauseOnFocusLoss = true;
  /// Multisampled edges: 0 (off), 2, 4 or 8 samples. Off by default: a
  /// software rasterizer pays for every sample.
  int antialiasing = 0;
  /// Most frames a second (0: the display's refresh rate).
  int maxFps = 0;

  bool operator==(const WindowSettings&) const = default;

  /// The settings as window.json holds them.
  std::string toJson() const;
  /// Settings from window.json text, or the reason they are refused.
  static Result<WindowSettings> parse(std::string_view text);
};

/// The settings in `file`; the defaults when it is missing or rejected (then logged once).
WindowSettings loadWindowSettings(const std::filesystem::path& file);
/// Writes `settings` to `file` atomically.
Status saveWindowSettings(const std::filesystem::path& file, const WindowSettings& settings);

}  // namespace engine
