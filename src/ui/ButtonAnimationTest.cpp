/*
 * Puts the animator's playback in line with show on each Update; Start already stops it when show
 * is false, and a missing animator is ignored.
 */
#include "ui/ButtonAnimationTest.h"

#include "platform/Animator.h"

namespace garrison {

void ButtonAnimationTest::Start() {
  if (show) return;
  if (Animator* animator = GetComponent<Animator>()) animator->StopPlayback();
}

void ButtonAnimationTest::Update() {
  Animator* animator = GetComponent<Animator>();
  if (animator == nullptr) return;
  if (show) {
    animator->StartPlayback();
  } else {
    animator->StopPlayback();
  }
}

}  // namespace garrison
