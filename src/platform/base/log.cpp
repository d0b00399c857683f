#include "platform/base/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogSink*> sinks;
  std::FILE* file = nullptr;
  std::string path;        // of `file`
  uint64_t fileBytes = 0;  // its size, to know when to rotate
  bool toStderr = true;
  std::string prefix;
};

LogState& state() {
  static LogState s;
  return s;
}

// Opens `s.path` for appending; the caller holds the lock. A file already
// at the rotation size is moved to "<file>.1" first.
Status openLocked(LogState& s) {
  struct stat existing {};
  if (::lstat(s.path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      uint64_t(existing.st_size) >= kLogFileRotateBytes)
    ::rename(s.path.c_str(), (s.path + ".1").c_str());
  // A regular file only, opened without blocking and without following a
  // link: a FIFO or device in its place must neither stall the start nor
  // receive the log, and a planted link must not make us append elsewhere.
  const int fd = ::open(s.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == ELOOP) return Error{"it is a link; the log is not written through links"};
    return Error{std::strerror(errno)};
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND) != 0) {
    ::close(fd);
    return Error{"it is not a regular file"};
  }
  s.file = ::fdopen(fd, "a");
  if (!s.file) {
    ::close(fd);
    return Error{std::strerror(errno)};
  }
  s.fileBytes = uint64_t(info.st_size);
  return {};
}

void closeLocked(LogState& s) {
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

}  // namespace

void log(std::string_view line) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) {
    std::fprintf(stderr, "%s%.*s\n", s.prefix.c_str(), int(line.size()), line.data());
  }
  if (s.file) {
    std::fprintf(s.file, "%.*s\n", int(line.size()), line.data());
    std::fflush(s.file);
    s.fileBytes += line.size() + 1;
    // Rotated as it grows, so a long session never fills the disk with it.
    if (s.fileBytes >= kLogFileRotateBytes) {
      closeLocked(s);
      (void)openLocked(s);
    }
  }
  for (LogSink* sink : s.sinks) sink->write(line);
}

void addLogSink(LogSink* sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.push_back(sink);
}

void removeLogSink(LogSink* sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  std::erase(s.sinks, sink);
}

Status openLogFile(const std::string& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  closeLocked(s);
  s.path = path;
  if (path.empty()) return {};
  return openLocked(s);
}

void setLogToStderr(bool enabled) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

void setLogStderrPrefix(std::string prefix) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.prefix = std::move(prefix);
}

LogCapture::LogCapture() { addLogSink(this); }
LogCapture::~LogCapture() { removeLogSink(this); }

bool LogCapture::contains(std::string_view line) const { return count(line) > 0; }

int LogCapture::count(std::string_view line) const { return int(std::count(lines.begin(), lines.end(), line)); }

}  // namespace engine
