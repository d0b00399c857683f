#pragma once
// Runs a program as a child process with its output captured in files, for
// tests that start the real game (directly or under xvfb-run).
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
/// waits for it; stdout and stderr go through files there.
inline CapturedRun runCaptured(const std::vector<std::string>& argv, const std::filesystem::path& scratch,
                               const ChildEnvironment& env) {
  const std::string outFile = (scratch / "stdout.txt").string(), errFile = (scratch / "stderr.txt").string();
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || chdir(scratch.c_str()) != 0) _exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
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
  auto slurp = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  run.out = slurp(outFile);
  run.err = slurp(errFile);
  return run;
}
