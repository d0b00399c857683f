#pragma once
// LogTap: receives every debug log line of a run. Headless runs print each
// line as "log: LINE" on stdout; scripts check the lines seen so far.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.h"

namespace cli {

class LogTap : public engine::LogSink {
 public:
  /// Starts receiving lines: printed to `echo` when not null, kept when `keep`.
  LogTap(std::ostream* echo, bool keep);
  ~LogTap() override;
  LogTap(const LogTap&) = delete;
  LogTap& operator=(const LogTap&) = delete;

  void write(std::string_view line) override;

  /// Lines received so far, oldest first (empty unless kept).
  const std::vector<std::string>& lines() const { return lines_; }
  /// True when a line from index `from` on contains `text`.
  bool seen(std::string_view text, size_t from = 0) const;

 private:
  std::ostream* echo_;
  bool keep_;
  std::vector<std::string> lines_;
};

}  // namespace cli
