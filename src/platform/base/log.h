#pragma once
// Debug log: single lines without levels, as the game writes them.
// Every line goes to stderr (unless muted), to the log file when one is open,
// and to every registered sink (tests capture lines through LogCapture).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace engine {

/// Receives every debug log line.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(std::string_view line) = 0;
};

/// Writes one line to the debug log.
void log(std::string_view line);

/// Registers a sink; it receives lines until removed.
void addLogSink(LogSink* sink);
/// Unregisters a sink.
void removeLogSink(LogSink* sink);

/// Size at which the log file is rotated: it becomes "<file>.1" (replacing
/// the older one) and a fresh file is begun, at the open and while writing.
inline constexpr uint64_t kLogFileRotateBytes = uint64_t(1) << 20;

/// Opens (appending) a log file that receives every line; an empty path
/// closes it. Only a regular file is written: a link (wherever it leads), a
/// FIFO or a device in its place is refused with the reason.
Status openLogFile(const std::string& path);
/// Turns the stderr copy of each line on or off (tests and the headless runner mute it).
void setLogToStderr(bool enabled);
/// Prefix put before each stderr line (the headless runner uses "log: ").
void setLogStderrPrefix(std::string prefix);

/// Collects log lines while alive; for tests.
class LogCapture : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void write(std::string_view line) override { lines.emplace_back(line); }
  /// True when some captured line equals `line` exactly.
  bool contains(std::string_view line) const;
  /// Number of captured lines equal to `line`.
  int count(std::string_view line) const;
  void clear() { lines.clear(); }

  std::vector<std::string> lines;
};

}  // namespace engine
