/*
 * Keeps the latest of three stop signals in one flag that the frame loops can poll.
 */
#include "platform/host/stop_signal.h"

#include <signal.h>

#include <initializer_list>

namespace engine {
namespace {

// A handler may portably write only a few types, this among them.
volatile sig_atomic_t caught = 0;

void noteSignal(int signal) { caught = signal; }

}  // namespace

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int caughtStopSignal() { return caught; }

}  // namespace engine
