/*
 * Turns stop signals into one process-wide flag that loops can poll. StopSignals installs a
 * handler that does nothing but set the flag, and keeps the previous handlers so that its
 * destructor can put them back.
 */
#include "platform/StopRequest.h"

#include <signal.h>

#include <atomic>
#include <cstddef>
#include <iterator>

namespace garrison {
namespace {

std::atomic<bool> raised{false};
// With a lock inside, the handler could hang by interrupting the very thread that holds it.
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler sets it");

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// The loops below index previous_ by this array, so a fourth signal needs a fourth slot there.
static_assert(std::size(kStopSignals) == 3, "one saved handler each");

extern "C" void OnStopSignal(int) {
  // Relaxed order is enough, as no other data is published through the flag.
  raised.store(true, std::memory_order_relaxed);
}

}  // namespace

bool StopRequest::Raised() {
  return raised.load(std::memory_order_relaxed);
}
void StopRequest::Raise() {
  raised.store(true, std::memory_order_relaxed);
}
void StopRequest::Clear() {
  raised.store(false, std::memory_order_relaxed);
}

StopSignals::StopSignals() {
  // Cleared before the handlers go in, so that a signal caught during setup is not wiped out.
  StopRequest::Clear();
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Restarted system calls: a signal during a disk write must not fail it.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
    sigaction(kStopSignals[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
    sigaction(kStopSignals[i], &previous_[i], nullptr);
}

}  // namespace garrison
