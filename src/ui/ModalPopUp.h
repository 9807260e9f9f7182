#pragma once
// The parts a manager with one modal slide-up pop-up keeps: the pop-up's
// root and its presentation from the scene, the slide's time, the request
// and whether the slide has ended. The scene names the root's field after
// the manager's own word ("settingPopUp", "statsPopUp"), so Fields takes it.

#include <functional>

#include "platform/AnimationCurve.h"

namespace garrison {

class GameObject;

struct ModalPopUp {
  // --- scene ---------------------------------------------------------------
  GameObject* root = nullptr;
  AnimationCurve showUpCurve;
  float animationSpeed = 4.0f;  // used divided by 10

  template <class V>
  void Fields(V& v, const char* rootField) {
    v(rootField, root);
    v("showUpCurve", showUpCurve);
    v("animationSpeed", animationSpeed);
  }

  // --- state ---------------------------------------------------------------
  float timePosition = 5.0f;
  bool isShowingUp = false;
  bool isFinished = true;

  // Shows the root, sends its "CloseButton" to `close` and parks it above
  // the screen; false without a root.
  bool Wire(const std::function<void()>& close);
  // One frame of the slide; world taps are blocked while it is shown.
  void Step(float deltaTime);
  void Open(std::function<void()> close);
  void Close();
  // Off the scene's Escape stack, for the owner's OnDestroy.
  void Forget();
};

}  // namespace garrison
