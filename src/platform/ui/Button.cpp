#include "platform/ui/Button.h"

namespace garrison {

void Button::PointerDown(int pointerId) {
  pointer_ = pointerId;
  inside_ = true;
  onPointerDown.Raise();
}

void Button::PointerMove(bool inside) {
  if (pointer_ < 0) return;
  const bool left = inside_ && !inside;
  inside_ = inside;
  if (left) onPointerExit.Raise();
}

void Button::PointerUp(bool inside) {
  if (pointer_ < 0) return;
  pointer_ = -1;
  const bool clicked = inside && interactable && isActiveAndEnabled();
  inside_ = false;
  onPointerUp.Raise();
  if (clicked) onClick.Raise();
}

void Button::PointerCancel() {
  if (pointer_ < 0) return;
  pointer_ = -1;
  inside_ = false;
  onPointerUp.Raise();
}

}  // namespace garrison
