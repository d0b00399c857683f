/*
 * Sends each line to stderr, an optional file and the registered sinks, all held in one shared
 * state. Every function that touches that state takes its mutex first, so lines from several
 * threads do not interleave and settings change only between lines.
 */
#include "platform/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogSink*> sinks;
  std::FILE* file = nullptr;
  bool toStderr = true;
  std::string prefix;
};

LogState& state() {
  static LogState s;
  return s;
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
  }
  // Sinks run with the mutex held and it is not recursive: a `write` that logs or adds or removes
  // sinks would deadlock.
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
  // Removes every entry for the sink, even if it was registered twice and so received each line
  // twice.
  std::erase(s.sinks, sink);
}

bool openLogFile(const std::string& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // The old file is closed before the new one is tried, so a failed open leaves no log file at
  // all.
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  // A regular file only, opened without blocking: a FIFO or device in its
  // place must neither stall the start nor receive the log.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat info {};
  // Checking the open descriptor rather than the path ensures the tested file is the one written.
  // `F_SETFL` then drops `O_NONBLOCK`, which was wanted only for the open.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND) != 0) {
    ::close(fd);
    return false;
  }
  s.file = ::fdopen(fd, "a");
  // On success the stream owns the descriptor and `fclose` releases it; only a failure leaves it
  // to be closed here.
  if (!s.file) ::close(fd);
  return s.file != nullptr;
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

int LogCapture::count(std::string_view line) const {
  return int(std::count(lines.begin(), lines.end(), line));
}

}  // namespace engine
