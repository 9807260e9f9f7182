/*
 * Coroutines that wait out a delay and then place an object, either frame by frame along a curve
 * or in one jump.
 */
#include "ui/TimedMoves.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace garrison {

Sequence TimedMoves::MoveTowards(GameObject* objectToMove, Vector3 target, float duration, float delay,
                                 const AnimationCurve& curve) {
  co_await WaitForSeconds{delay};
  Transform* placement = objectToMove->transform();
  const Vector3 start = placement->position();
  float counter = 0.0f;
  // A duration of zero skips the loop, so nothing is divided by it and the object lands on the
  // target at once.
  while (counter < duration) {
    counter += Time::deltaTime;
    placement->SetPosition(start + (target - start) * curve.Evaluate(counter / duration));
    co_await NextFrame{};
  }
  placement->SetPosition(target);
}

Sequence TimedMoves::SetPositionWithDelay(GameObject* objectToMove, Vector3 target, float delay) {
  co_await WaitForSeconds{delay};
  objectToMove->transform()->SetPosition(target);
}

}  // namespace garrison
