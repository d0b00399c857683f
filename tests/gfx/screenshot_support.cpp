/*
 * Runs a command on a virtual X screen and turns the PNG it leaves into pixels that tests can
 * probe. shoot builds the command line, underXvfb runs it and repeats the run when the X server
 * did not come up, and loadPicture decodes the result. A failed run or a missing PNG reaches the
 * caller as a status, error text or a picture of zero size.
 */
#include "screenshot_support.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "support/captured_run.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace shots {

Rgb Picture::at(int x, int y) const {
  // Three bytes a pixel, row after row: in a picture 1280 wide, (2, 1) starts at byte (1280 + 2) *
  // 3 = 3846. The point must lie inside the picture, as nothing here checks it.
  size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool xvfbAvailable() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

CapturedRun underXvfb(const std::vector<std::string>& command, const std::filesystem::path& scratch) {
  std::vector<std::string> argv = {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24"};
  argv.insert(argv.end(), command.begin(), command.end());
  const ChildEnvironment env{{"PREDATOR_DATA_DIR", "PREDATOR_ASSETS", "XDG_DATA_HOME"},
                             {{"HOME", scratch.string()}, {"SDL_AUDIODRIVER", "dummy"}}};
  // Parallel test runs can race xvfb-run -a for the same display number.
  CapturedRun run;
  // Only Xvfb's own start message earns another try, after 0.2, 0.5 and then 0.8 seconds; a
  // failure of the command itself is returned at once.
  for (int attempt = 0; attempt < 4; ++attempt) {
    run = runCaptured(argv, scratch, env);
    if (run.err.find("Xvfb failed to start") == std::string::npos) break;
    usleep(useconds_t(200000 + 300000 * attempt));
  }
  return run;
}

Picture loadPicture(const std::filesystem::path& png) {
  Picture picture;
  int w = 0, h = 0, channels = 0;
  if (unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &channels, 3)) {
    picture.width = w;
    picture.height = h;
    picture.rgb.assign(data, data + size_t(w) * size_t(h) * 3);
    stbi_image_free(data);
  }
  return picture;
}

Shot shoot(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
  std::filesystem::create_directories(scratch / "data");
  const std::string png = (scratch / "shot.png").string();
  // A picture left by an earlier run in the same scratch directory would otherwise pass for this
  // one's.
  std::filesystem::remove(png);
  std::vector<std::string> command = {PREDATOR_BINARY, "--data-dir", (scratch / "data").string(), "--screenshot", png};
  command.insert(command.end(), args.begin(), args.end());
  CapturedRun run = underXvfb(command, scratch);
  Shot shot;
  shot.status = run.status;
  shot.out = std::move(run.out);
  shot.err = std::move(run.err);
  shot.picture = loadPicture(png);
  return shot;
}

bool noWindowIn(const Shot& shot) { return shot.err.find("windowed client") != std::string::npos; }

bool near(Rgb a, Rgb b, int t) {
  return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t;
}

double brightnessSpread(const Picture& p) {
  double sum = 0, sq = 0;
  size_t n = size_t(p.width) * size_t(p.height);
  for (size_t i = 0; i < n; ++i) {
    double l = 0.3 * p.rgb[i * 3] + 0.59 * p.rgb[i * 3 + 1] + 0.11 * p.rgb[i * 3 + 2];
    sum += l, sq += l * l;
  }
  if (n == 0) return 0;
  double mean = sum / double(n);
  // Rounding can bring the variance of a flat picture just below zero, where the square root would
  // be NaN.
  return std::sqrt(std::max(0.0, sq / double(n) - mean * mean));
}

}  // namespace shots
