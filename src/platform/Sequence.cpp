#include "platform/Sequence.h"

#include "platform/Log.h"
#include "platform/Time.h"

namespace garrison {

void Sequence::promise_type::unhandled_exception() {
  // The rules never throw; if a sequence does, it ends here rather than
  // taking the frame loop down with it.
  Log::Error("A timed sequence ended with an exception");
}

void WaitForSeconds::await_suspend(Sequence::Handle handle) const noexcept {
  auto& p = handle.promise();
  p.wait = WaitKind::ScaledSeconds;
  p.wakeTime = Time::time + static_cast<double>(seconds);
  p.suspendFrame = Time::frameCount;
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle handle) const noexcept {
  auto& p = handle.promise();
  p.wait = WaitKind::RealSeconds;
  p.wakeTime = Time::unscaledTime + static_cast<double>(seconds);
  p.suspendFrame = Time::frameCount;
}

void NextFrame::await_suspend(Sequence::Handle handle) const noexcept {
  auto& p = handle.promise();
  p.wait = WaitKind::NextFrame;
  p.suspendFrame = Time::frameCount;
}

void WaitUntil::await_suspend(Sequence::Handle handle) const {
  auto& p = handle.promise();
  p.wait = WaitKind::Until;
  p.until = condition;
  p.suspendFrame = Time::frameCount;
}

}  // namespace garrison
