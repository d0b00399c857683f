// Start-up and power, timed on the game's own program:
//   headless start  `predator --headless --frames 1`, from launch to exit (the
//                   first frame and the teardown after it), median of 15
//                   runs with the data directory of a returning player
//                   (goal: <= 40 ms)
//   windowed start  `predator --frames 1` in a window, from launch to the
//                   first frame shown (its log line "window: first frame
//                   shown"; goal: <= 200 ms), and to the exit after it; needs
//                   $DISPLAY (run under xvfb-run)
//   power           300 frames in a window with vsync off: the frame rate
//                   and the cores the program kept busy (its CPU time over
//                   the wall time); capped, it stays at the display's rate
//                   (60 where it does not say) instead of spinning
// An argument names another build of the program to time (for a before/after).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr double kHeadlessGoalMs = 40, kWindowGoalMs = 200;
constexpr const char* kFirstFrameLine = "window: first frame shown";

struct Run {
  double wallMs = 0, cpuMs = 0;
  double markMs = -1;  // when the awaited line reached stderr
  int status = -1;
  std::string err;
};

/// Runs the program with `args`, its stderr into `errFile`.
std::string gProgram = PREDATOR_PROGRAM;

/// True once `file` holds `line`.
bool fileHas(const fs::path& file, const char* line) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  return text.find(line) != std::string::npos;
}

/// Runs the program; `mark`, when given, is a stderr line whose arrival is timed.
Run launch(const std::vector<std::string>& args, const fs::path& errFile, const char* mark = nullptr) {
  std::vector<std::string> all{gProgram};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Run r;
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) return r;
  // A build whose window does not stop after --frames N is stopped here.
  int status = 0;
  rusage usage{};
  const auto deadline = t0 + std::chrono::seconds(60);
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (mark && r.markMs < 0 && fileHas(errFile, mark))
      r.markMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  r.cpuMs = (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
             double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (mark && r.markMs < 0 && fileHas(errFile, mark)) r.markMs = r.wallMs;  // it came just before the exit
  posix_spawn_file_actions_destroy(&files);
  std::ifstream in(errFile);
  r.err.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}

struct Medians {
  double wallMs = -1, markMs = -1;
};

/// Median times of `runs` launches: to the exit, and to `mark` (when given).
Medians medians(const std::vector<std::string>& args, const fs::path& errFile, int runs, const char* mark = nullptr) {
  std::vector<double> wall, marked;
  for (int i = 0; i < runs; ++i) {
    Run r = launch(args, errFile, mark);
    if (r.status != 0) {
      std::fprintf(stderr, "startup_bench: the program failed (%d): %s\n", r.status, r.err.c_str());
      return {};
    }
    wall.push_back(r.wallMs);
    marked.push_back(r.markMs);
  }
  std::sort(wall.begin(), wall.end());
  std::sort(marked.begin(), marked.end());
  return {wall[wall.size() / 2], marked[marked.size() / 2]};
}

const char* verdict(double ms, double goal) { return ms >= 0 && ms <= goal ? "met" : "MISSED"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) gProgram = argv[1];
  const fs::path dir = fs::temp_directory_path() / ("startup_bench." + std::to_string(::getpid()));
  fs::create_directories(dir / "data");
  const std::string data = (dir / "data").string();
  const fs::path err = dir / "stderr.txt";

  launch({"--headless", "--data-dir", data, "--frames", "1"}, err);  // the first launch makes the files
  const double headless = medians({"--headless", "--data-dir", data, "--frames", "1"}, err, 15).wallMs;
  std::printf("headless start to the first frame: %.1f ms median of 15 (goal <= %.0f ms: %s)\n", headless,
              kHeadlessGoalMs, verdict(headless, kHeadlessGoalMs));

  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::printf("windowed start and power: no $DISPLAY (run under xvfb-run)\n");
  } else {
    const Medians window = medians({"--data-dir", data, "--frames", "1"}, err, 5, kFirstFrameLine);
    if (window.markMs < 0 && window.wallMs >= 0)
      std::printf("windowed start: this build does not log \"%s\"; to the exit after the first frame %.1f ms\n",
                  kFirstFrameLine, window.wallMs);
    else
      std::printf(
          "windowed start to the first frame shown: %.1f ms median of 5 (goal <= %.0f ms: %s); to the exit after it "
          "%.1f ms\n",
          window.markMs, kWindowGoalMs, verdict(window.markMs, kWindowGoalMs), window.wallMs);
    std::ofstream(dir / "data" / "window.json") << R"({"vsync": false})";
    Run r = launch({"--data-dir", data, "--frames", "300"}, err);
    std::smatch m;
    if (r.status == 0 &&
        std::regex_search(r.err, m,
                          std::regex("closed after [0-9]+ frames in [0-9.]+ s \\(([0-9]+) frames per second")))
      std::printf(
          "power, vsync off: %s frames per second, %.2f cores busy (capped at the display's rate, not spinning)\n",
          m[1].str().c_str(), r.cpuMs / r.wallMs);
    else
      std::printf("power: the window run failed (%d): %s\n", r.status, r.err.c_str());
  }
  fs::remove_all(dir);
  return 0;
}
