#pragma once
// A widget that reacts to taps. A press on it raises onPointerDown; the
// release of that press raises onPointerUp wherever it happens, then
// onClick when it ends on the button and the button is interactable. A
// press that slides off the button raises onPointerExit once; the click is
// then lost unless the press comes back before the release.
//
// Press, release and exit reach their listeners whether or not the button
// is interactable, so a repeat-press helper can judge the button itself.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Notification.h"

namespace garrison {

class Button : public ComponentT<Button> {
 public:
  bool interactable = true;
  // The key that does what a tap does ("1", "Esc"); drawn on the button
  // while keyHintsShown. Empty: no key.
  std::string keyHint;
  // Set by the window while the player holds the hint key (Ctrl).
  static inline bool keyHintsShown = false;

  Notification onClick;
  Notification onPointerDown;
  Notification onPointerUp;
  Notification onPointerExit;

  template <class V>
  void Fields(V& v) {
    v("interactable", interactable);
    v("keyHint", keyHint);
  }

  Button() = default;
  // A copy keeps the settings, not the listeners: a copied row is wired anew.
  Button(const Button& other) : ComponentT(other), interactable(other.interactable), keyHint(other.keyHint) {}
  ~Button() override;

  // Pointer routing (UiInput). `inside`: the pointer is over the button.
  void PointerDown(int pointerId);
  void PointerMove(bool inside);
  void PointerUp(bool inside);
  // The press ends without a click (the pointer was taken away, the button disabled).
  void PointerCancel();

  bool isPressed() const { return pointer_ >= 0; }
  // Pressed and the pointer still over it: drawn pushed in.
  bool isPushed() const { return pointer_ >= 0 && inside_; }
  int pressedPointer() const { return pointer_; }
  // Every button of every scene held by a pointer now: what a release
  // looks through, instead of every button there is.
  static const std::vector<Button*>& Pressed();

  // Coming, going and changing state change the tree taps are routed
  // through; going also ends a press.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int pointer_ = -1;
  bool inside_ = false;
};

}  // namespace garrison
