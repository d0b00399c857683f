#pragma once
// Captures the log and keeps it off the test output while alive.
#include "platform/base/log.h"

struct QuietLog {
  QuietLog() { engine::setLogToStderr(false); }
  ~QuietLog() { engine::setLogToStderr(true); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
  engine::LogCapture capture;
};
