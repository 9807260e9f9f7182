/*
 * Turns a held button into a series of clicks. Start finds the button, its image and the effect
 * children, and subscribes to the button's pointer events. A press arms isDown and timer, Update
 * counts the timer down and raises the button's own onClick, and EndHold resets the shared state
 * for the next press.
 */
#include "platform/ui/LongPress.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace garrison {
namespace {

constexpr float kPressSpeed = 1.4f;
constexpr float kFastSpeed = 3.1f;
constexpr float kFastestSpeed = 6.1f;

GameObject* Effect(Transform* own, const char* name) {
  Transform* child = own->Find(name);
  return child != nullptr ? child->gameObject() : nullptr;
}

}  // namespace

void LongPress::Start() {
  btn = GetComponent<Button>();
  img = GetComponent<Image>();
  spriteAnimation1 = Effect(transform(), "Animation1");
  spriteAnimation2 = Effect(transform(), "Animation2");
  Flash* flash = flashes_;
  // Only an effect with an Image uses up a slot, so a slot that has an animator has an image too.
  // The alpha is read here, before a fade can lower it.
  for (auto [effect, animator] :
       {std::pair{spriteAnimation1, &spriteAnimator1}, {spriteAnimation2, &spriteAnimator2}}) {
    if (effect == nullptr) continue;
    *animator = effect->GetComponent<Animator>();
    if (Image* image = effect->GetComponent<Image>()) *flash++ = {*animator, image, image->color.a};
    effect->SetActive(false);
  }
  if (btn == nullptr) return;
  downToken_ = btn->onPointerDown.Subscribe([this] { OnPointerDown(); });
  upToken_ = btn->onPointerUp.Subscribe([this] { OnPointerUp(); });
  exitToken_ = btn->onPointerExit.Subscribe([this] { OnPointerExit(); });
}

void LongPress::OnDestroy() {
  // The handlers capture this, so they must come off while the button still exists.
  if (btn == nullptr || btn->destroyed()) return;
  btn->onPointerDown.Unsubscribe(downToken_);
  btn->onPointerUp.Unsubscribe(upToken_);
  btn->onPointerExit.Unsubscribe(exitToken_);
}

// An exact comparison: a missing image or a different tint, even in alpha alone, counts as not
// affordable.
bool LongPress::IsAffordable() const {
  return img != nullptr && img->color == Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void LongPress::PlayEffects(float speed) {
  for (Animator* animator : {spriteAnimator1, spriteAnimator2}) {
    if (animator == nullptr) continue;
    animator->SetSpeed(speed);
    // Asking for the running state again would not restart it.
    animator->Play("");
    animator->Play("Play");
  }
}

void LongPress::OnPointerDown() {
  if (!IsAffordable()) return;
  isDown = true;
  timer = kFirstRepeat;
  for (GameObject* effect : {spriteAnimation1, spriteAnimation2}) {
    if (effect != nullptr) effect->SetActive(true);
  }
  PlayEffects(kPressSpeed);
}

void LongPress::FadeEffects() {
  for (Flash& flash : flashes_) {
    if (flash.animator == nullptr || !flash.animator->IsInState("Play")) continue;
    // With an own alpha of 0.8, a state time of 0.125 leaves 1 - 0.125 / 0.5 = 0.75, so alpha
    // becomes 0.6; from 0.5 on it is 0.
    const float left = std::max(0.0f, 1.0f - flash.animator->StateTime() / kFlashLength);
    flash.image->color.a = flash.alpha * left;
  }
}

void LongPress::Update() {
  // Runs before the isDown check, so a flash still fades out after the press has ended.
  FadeEffects();
  if (!isDown) return;
  timer -= Time::deltaTime;
  if (timer >= 0.0f) return;
  // At most one repeat a frame: the branches set the timer afresh, so the overshoot of a long
  // frame is dropped.
  const int k = ++counterForThree;
  if (k >= 6) {
    timer = 0.05f;
    PlayEffects(kFastestSpeed);
    if (!IsAffordable()) isDown = false;
  } else if (k >= 4) {
    timer = 0.15f;
    PlayEffects(kFastSpeed);
    if (!IsAffordable()) {
      isDown = false;
      timer = kFirstRepeat;
    }
  } else {
    timer = 0.1f;
  }
  // isDown is read again because the branches above may just have ended the hold.
  if (isDown && btn != nullptr) btn->onClick.Raise();
}

void LongPress::EndHold() {
  isDown = false;
  counterForThree = 0;
  timer = kFirstRepeat;
}

void LongPress::OnPointerUp() {
  EndHold();
}

void LongPress::OnPointerExit() {
  EndHold();
}

void LongPress::OnUp() {
  EndHold();
  for (GameObject* effect : {spriteAnimation1, spriteAnimation2}) {
    if (effect != nullptr) effect->SetActive(false);
  }
}

}  // namespace garrison
