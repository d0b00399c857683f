#pragma once
// Stopping on SIGTERM, SIGINT and SIGHUP the way a run ends by itself: the
// handler only notes the signal; the frame loops see it through
// AppServices::quitRequested() after the frame they are in, so the run
// finishes that frame, prints what it prints at its end and exits with the
// signal's usual status (128 + the signal number).
namespace engine {

/// Installs the handlers (headless and window script runs; an interactive
/// window closes on the quit event SDL makes of them).
void catchStopSignals();

/// The stop signal caught, or 0.
int caughtStopSignal();

/// The exit status for a run ended by `signal`.
constexpr int exitStatusForSignal(int signal) { return 128 + signal; }

}  // namespace engine
