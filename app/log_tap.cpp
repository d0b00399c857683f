/*
 * Registers itself as a log sink for its own lifetime, echoing each line at once and storing it
 * only when asked, so that seen() finds nothing unless lines are kept.
 */
#include "log_tap.h"

namespace cli {

LogTap::LogTap(std::ostream* echo, bool keep) : echo_(echo), keep_(keep) { engine::addLogSink(this); }

LogTap::~LogTap() { engine::removeLogSink(this); }

void LogTap::write(std::string_view line) {
  if (echo_) *echo_ << "log: " << line << '\n' << std::flush;
  if (keep_) lines_.emplace_back(line);
}

bool LogTap::seen(std::string_view text, size_t from) const {
  for (size_t i = from; i < lines_.size(); ++i)
    if (lines_[i].find(text) != std::string::npos) return true;
  return false;
}

}  // namespace cli
