/*
 * Drives one pop-up by lending its time, request and finished flag to the shared slide code. Wire
 * must come first; Open and Close then change the time and request, and the owner's Step call each
 * frame turns them into movement.
 */
#include "ui/ModalPopUp.h"

#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/SlideUpPopUp.h"

namespace garrison {

bool ModalPopUp::Wire(const std::function<void()>& close) {
  if (root == nullptr) return false;
  root->SetActive(true);
  if (Transform* found = root->transform()->FindDescendant("CloseButton")) {
    if (Button* b = found->gameObject()->GetComponent<Button>()) b->onClick.Subscribe(close);
  } else {
    // Only logged: the pop-up is still parked and Wire still returns true.
    Log::Error("Pop-up \"" + root->name + "\" has no \"CloseButton\"");
  }
  SlideUpPopUp::PlaceHidden(root);
  return true;
}

void ModalPopUp::Step(float deltaTime) {
  timePosition += deltaTime;
  SlideUpPopUp::Step(root, timePosition, isShowingUp, isFinished, showUpCurve, animationSpeed,
                     {/*blocksWorldTaps=*/true, /*refresh=*/{}});
}

void ModalPopUp::Open(std::function<void()> close) {
  if (root != nullptr) SlideUpPopUp::Open(root, timePosition, isShowingUp, std::move(close));
}

void ModalPopUp::Close() {
  SlideUpPopUp::Close(timePosition, isShowingUp);
}

void ModalPopUp::Forget() {
  // The stack knows the pop-up by the address of this flag, which dies with the owner.
  if (PopUpStack* stack = PopUpStack::InstanceOrNull()) stack->Remove(&isShowingUp);
}

}  // namespace garrison
