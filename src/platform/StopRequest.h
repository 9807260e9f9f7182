#pragma once
// A request to stop the game from outside: Ctrl-C, SIGTERM (a shutdown, a
// service manager) or SIGHUP (the terminal closed). Every mode ends as
// closing the window does: the frame in progress winds up, the quit hooks
// save, and the process exits 0. Loops that can run long inside one frame
// (many script lines due at once, many rules steps) look at Raised() and
// stop early.

#include <signal.h>

namespace garrison {

class StopRequest {
 public:
  static bool Raised();
  static void Raise();
  static void Clear();
};

// While alive, SIGINT, SIGTERM and SIGHUP raise the StopRequest instead of
// killing the process; the handlers before it come back when it goes. It
// clears the request when it starts listening.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction previous_[3];  // SIGINT, SIGTERM, SIGHUP
};

}  // namespace garrison
