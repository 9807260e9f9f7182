/*
 * Moves widgets over time with coroutines that can be cut short from outside. Each widget has an
 * entry with its home and a run number; a move notes the number when it begins and stops once the
 * number has changed. Home and Finish both raise it through PutHome.
 */
#include "platform/ui/TimedMoves.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace garrison {

// Adds an entry on first use, which may reallocate the vector, so moves keep the run number across
// a wait and not this reference.
TimedMoves::Moved& TimedMoves::Entry(GameObject* objectToMove) {
  const auto held = std::find_if(moved_.begin(), moved_.end(),
                                 [objectToMove](const Moved& m) { return m.object == objectToMove; });
  if (held != moved_.end()) return *held;
  moved_.push_back({objectToMove, objectToMove->transform()->localPosition(), 0, false});
  return moved_.back();
}

void TimedMoves::PutHome(Moved& moved) {
  ++moved.run;
  if (moved.moving) moved.object->transform()->SetLocalPosition(moved.home);
  moved.moving = false;
}

Vector3 TimedMoves::Home(GameObject* objectToMove) {
  Moved& moved = Entry(objectToMove);
  // Goes before the position is read, or a place halfway through a move would become the home.
  PutHome(moved);
  moved.home = objectToMove->transform()->localPosition();
  // Only this sets the flag, so a move started without a call to Home is not put back by Finish.
  moved.moving = true;
  return moved.home;
}

void TimedMoves::Finish() {
  for (Moved& moved : moved_)
    PutHome(moved);
}

std::optional<Vector3> TimedMoves::HomeOf(const GameObject* objectToMove) const {
  for (const Moved& moved : moved_) {
    if (moved.object == objectToMove && moved.moving) return moved.home;
  }
  return std::nullopt;
}

Sequence TimedMoves::MoveTowards(GameObject* objectToMove, Vector3 target, float duration, float delay,
                                 const AnimationCurve& curve) {
  const int run = Entry(objectToMove).run;
  co_await WaitForSeconds{delay};
  if (run != Entry(objectToMove).run) co_return;
  Transform* placement = objectToMove->transform();
  const Vector3 start = placement->localPosition();
  float counter = 0.0f;
  while (counter < duration) {
    counter += Time::deltaTime;
    // The last step may overshoot: with duration 1 and frames of 0.3 the curve is read at 0.3,
    // 0.6, 0.9 and 1.2, and the line after the loop then sets the exact target.
    placement->SetLocalPosition(start + (target - start) * curve.Evaluate(counter / duration));
    co_await NextFrame{};
    if (run != Entry(objectToMove).run) co_return;
  }
  placement->SetLocalPosition(target);
}

Sequence TimedMoves::SetPositionWithDelay(GameObject* objectToMove, Vector3 target, float delay) {
  const int run = Entry(objectToMove).run;
  co_await WaitForSeconds{delay};
  if (run != Entry(objectToMove).run) co_return;
  objectToMove->transform()->SetLocalPosition(target);
}

float TimedMoves::AcrossScreen(const GameObject* objectToMove, float pixels) {
  const Transform* parent = objectToMove->transform()->parent();
  const float scale = parent != nullptr ? parent->lossyScale().x : 1.0f;
  // At a parent scale of 0.5, 1000 pixels make 2000 local units.
  return scale > 0.0f ? pixels / scale : pixels;
}

}  // namespace garrison
