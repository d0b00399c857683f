#pragma once
// Runs the built predator program as a child process and collects what it
// printed and how it ended, for the end-to-end tests.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

struct ProgramRun {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out, err;
};

/// Runs PREDATOR_BINARY with `args`, without a display and with HOME and the
/// data-directory variables pointing into `scratch`, plus the `env` settings.
inline ProgramRun runPredator(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                              const std::vector<std::pair<std::string, std::string>>& env = {}) {
  const std::string outFile = (scratch / "stdout.txt").string(), errFile = (scratch / "stderr.txt").string();
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0) _exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "PREDATOR_DATA_DIR", "PREDATOR_ASSETS", "XDG_DATA_HOME"})
      unsetenv(name);
    setenv("HOME", (scratch / "home").c_str(), 1);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(PREDATOR_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(PREDATOR_BINARY, argv.data());
    _exit(127);
  }
  ProgramRun run;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  auto slurp = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  run.out = slurp(outFile);
  run.err = slurp(errFile);
  return run;
}
