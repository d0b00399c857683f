#pragma once
// Screenshots of the real program: runs `predator --screenshot` under
// xvfb-run (Mesa's software rasterizer) and reads the PNG back for probes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/captured_run.h"

namespace shots {

/// An RGB pixel.
struct Rgb {
  int r, g, b;
};

/// A decoded picture; rows top-down.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  Rgb at(int x, int y) const;
  /// Pixels inside the box that `accept` likes.
  template <class F>
  int count(int x0, int y0, int x1, int y1, F accept) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += accept(at(x, y)) ? 1 : 0;
    return n;
  }
};

/// What a run gave.
struct Shot {
  int status = -1;
  std::string out, err;
  Picture picture;  // empty when no PNG was written
};

/// The PNG at `png`; empty when it is missing or not a picture.
Picture loadPicture(const std::filesystem::path& png);

/// True when xvfb-run can be found on PATH.
bool xvfbAvailable();

/// Runs `command` under xvfb-run on a 1280x720x24 screen, in `scratch` (also
/// its HOME), without the game's data and asset variables and with silent
/// sound; tried again when parallel runs race for a display number.
CapturedRun underXvfb(const std::vector<std::string>& command, const std::filesystem::path& scratch);

/// Runs the program with `args` plus --screenshot into `scratch`, under
/// xvfb-run at 1280x720x24, with a data directory inside `scratch`.
Shot shoot(const std::vector<std::string>& args, const std::filesystem::path& scratch);

/// True when the program said it was built without the windowed client.
bool noWindowIn(const Shot& shot);

/// True when every channel is within `tolerance` of the expected value.
bool near(Rgb a, Rgb b, int tolerance = 6);

/// The colours of the fixture scenes: the red box, the grass, the sky.
inline bool reddish(Rgb c) { return c.r > 110 && c.g < 70 && c.b < 70; }
inline bool greenish(Rgb c) { return c.g > c.r + 10 && c.g > c.b + 10; }
inline bool skyish(Rgb c) { return c.b > 150 && c.b > c.r; }

/// Spread of the picture's brightness (0 for a flat picture).
double brightnessSpread(const Picture& p);

}  // namespace shots
