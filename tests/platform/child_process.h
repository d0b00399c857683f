#pragma once
// Runs part of a test in a forked child, for conditions that must not touch
// the test process itself: dropped privileges, file-size limits, SIGKILL.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

/// Runs `body` in a child process and returns the text it produced (by
/// convention the failed checks, empty when all held), or a line saying how
/// the child died.
inline std::string runInChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    close(fds[0]);
    std::string report = body();
    for (size_t done = 0; done < report.size();) {
      ssize_t n = write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += size_t(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0)
      report.append(buffer, size_t(n));
    else if (errno != EINTR)
      break;
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    report += "child ended abnormally (status " + std::to_string(status) + ")";
  return report;
}

/// Inside a child: when running as root, becomes the unprivileged "nobody"
/// user so that file permissions apply. False when that fails.
inline bool dropRootPrivileges() {
  if (geteuid() != 0) return true;
  constexpr uid_t kNobody = 65534;
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}
