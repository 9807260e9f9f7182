/*
 * Tracks one press per button and turns it into notifications. A press records its pointer and
 * puts the button in a shared list; release or cancel takes it out again. Moves, releases and
 * cancels without a press do nothing.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/ui/UiTreeCache.h"

namespace garrison {
namespace {

std::vector<Button*>& PressedList() {
  static std::vector<Button*> list;
  return list;
}

void Unlist(Button* button) {
  std::erase(PressedList(), button);
}

}  // namespace

Button::~Button() {
  Unlist(this);
}

const std::vector<Button*>& Button::Pressed() {
  return PressedList();
}

void Button::PointerDown(int pointerId) {
  // A second press while held only replaces the pointer id, so the list holds the button once.
  if (pointer_ < 0) PressedList().push_back(this);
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
  Unlist(this);
  // Decided before listeners run, so an onPointerUp listener cannot alter this click.
  const bool clicked = inside && interactable && isActiveAndEnabled();
  inside_ = false;
  onPointerUp.Raise();
  if (clicked) onClick.Raise();
}

void Button::PointerCancel() {
  if (pointer_ < 0) return;
  pointer_ = -1;
  Unlist(this);
  inside_ = false;
  onPointerUp.Raise();
}

void Button::OnEnable() {
  UiTreeCache::Changed(*this);
}

void Button::OnDisable() {
  UiTreeCache::Changed(*this);
  PointerCancel();
}

void Button::OnDestroy() {
  UiTreeCache::Changed(*this);
}

}  // namespace garrison
