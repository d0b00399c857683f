#pragma once
// Runs a program as a child process with its output captured in files, for
// tests that start the real game (directly or under xvfb-run).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

struct CapturedRun {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out, err;
};

/// What the child's environment loses and gains.
struct ChildEnvironment {
  std::vector<std::string> unset;
  std::vector<std::pair<std::string, std::string>> set;
};

/// Runs `argv` (argv[0] looked up on PATH) in the directory `scratch` and
/// waits for it; stdout and stderr go through files of their own there, which
/// are removed again (so runs side by side in one folder cannot meet).
inline CapturedRun runCaptured(const std::vector<std::string>& argv, const std::filesystem::path& scratch,
                               const ChildEnvironment& env) {
  std::string outFile = (scratch / "stdout-XXXXXX").string(), errFile = (scratch / "stderr-XXXXXX").string();
  const int out = mkstemp(outFile.data()), err = mkstemp(errFile.data());
  pid_t pid = out < 0 || err < 0 ? -1 : fork();
  if (pid == 0) {
    if (chdir(scratch.c_str()) != 0) _exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(out);
    close(err);
    for (const std::string& name : env.unset) unsetenv(name.c_str());
    for (const auto& [name, value] : env.set) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> raw;
    for (const std::string& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
    raw.push_back(nullptr);
    execvp(raw[0], raw.data());
    _exit(127);
  }
  CapturedRun run;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  auto slurp = [](int fd, const std::string& file) {
    if (fd < 0) return std::string();
    close(fd);
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    unlink(file.c_str());
    return text;
  };
  run.out = slurp(out, outFile);
  run.err = slurp(err, errFile);
  return run;
}
