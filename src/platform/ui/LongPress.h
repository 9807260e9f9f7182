#pragma once
// Keeps buying while an upgrade button is held: on a button whose image is
// pure white (affordable), a press repeats the button's click 0.7 s later,
// then after 0.1, 0.1 and 0.1 s, then 0.15 and 0.15 s, then every 0.05 s,
// until the press ends, OnUp ends it, or the button turns grey. The first
// three repeats click even on a grey button (the handler refuses the
// purchase); later ones end the hold instead.
//
// The optional children "Animation1" and "Animation2" are press effects
// whose animators play "Play", faster as the repeats speed up. Each is a
// flash: its image fades from its own alpha to clear over the first
// kFlashLength of the state's (speed-scaled) time, so a finished press leaves
// the price readable.

#include "platform/Component.h"
#include "platform/Notification.h"

namespace garrison {

class Animator;
class Button;
class GameObject;
class Image;

class LongPress : public ComponentT<LongPress> {
 public:
  static constexpr float kFirstRepeat = 0.7f;  // seconds from the press
  static constexpr float kFlashLength = 0.5f;  // animation seconds of a press flash

  Button* btn = nullptr;
  Image* img = nullptr;
  GameObject* spriteAnimation1 = nullptr;
  GameObject* spriteAnimation2 = nullptr;
  Animator* spriteAnimator1 = nullptr;
  Animator* spriteAnimator2 = nullptr;
  bool isDown = false;
  float timer = kFirstRepeat;  // seconds until the next repeat
  int counterForThree = 0;     // repeats fired in this hold

  LongPress() = default;
  // Everything is found at set-up, so a copied row finds its own button.
  LongPress(const LongPress& other) : ComponentT(other) {}

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnPointerDown();
  void OnPointerUp();
  // Ends a hold and hides the press effects (a row reached its maximum).
  void OnUp();
  // Ends a hold; the effects stay as they are.
  void OnPointerExit();

 private:
  bool IsAffordable() const;
  void PlayEffects(float speed);
  void EndHold();
  void FadeEffects();

  struct Flash {
    Animator* animator = nullptr;
    Image* image = nullptr;
    float alpha = 0.0f;  // the image's own alpha, the flash's brightest
  };
  Flash flashes_[2];

  Notification::Token downToken_ = 0;
  Notification::Token upToken_ = 0;
  Notification::Token exitToken_ = 0;
};

}  // namespace garrison
