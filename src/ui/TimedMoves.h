#pragma once
// The timed moves of sliding widgets (a cell swapped out and back in, a
// page turned): start them on the owning component, which they then belong
// to. Positions are screen pixels, times scaled seconds.

#include "platform/AnimationCurve.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

namespace garrison {

class GameObject;

class TimedMoves {
 public:
  // Waits `delay`, then moves from where the object is then to `target`
  // over `duration`, placed along `curve` (time 0..1, unclamped) each
  // frame, the first step in the frame the wait ends; ends exactly on
  // `target`. `curve` must outlive the move (a field of the owner).
  static Sequence MoveTowards(GameObject* objectToMove, Vector3 target, float duration, float delay,
                              const AnimationCurve& curve);
  // Waits `delay`, then puts the object at `target`.
  static Sequence SetPositionWithDelay(GameObject* objectToMove, Vector3 target, float delay);
};

}  // namespace garrison
