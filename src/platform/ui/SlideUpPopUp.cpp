/*
 * Slides pop-ups between a hidden place above the screen and their canvas's centre, using state
 * the owner passes in. Open and Close only set the request, the time and the stack entry; Step,
 * called each frame, does the moving, showing and hiding. isFinished links the two directions: the
 * opening step clears it and the closing step sets it.
 */
#include "platform/ui/SlideUpPopUp.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/GameObject.h"
#include "platform/GameSounds.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WorldTapGate.h"

namespace garrison {
namespace {

constexpr float kArrivedPixels = 1.0f;
// A closing pop-up farther than this from its hidden place has only just
// started to close: that frame hands the screen back.
constexpr float kClosingPixels = 50.0f;

void BlockWorldTaps() {
  if (WorldTapGate* taps = WorldTapGate::InstanceOrNull()) taps->BlockWorldTaps();
}

void ReleaseWorldTaps() {
  if (WorldTapGate* taps = WorldTapGate::InstanceOrNull()) taps->ReleaseWorldTaps();
}

}  // namespace

// The search starts at the parent and passes over nested canvases, so only a root canvas gives the
// centre.
Vector3 SlideUpPopUp::ShownPosition(const GameObject* root) {
  for (const Transform* t = root != nullptr ? root->transform()->parent() : nullptr; t != nullptr;
       t = t->parent()) {
    const auto* canvas = t->gameObject()->GetComponent<Canvas>();
    if (canvas != nullptr && canvas->isRootCanvas()) return t->position();
  }
  return {static_cast<float>(Screen::width) / 2.0f, static_cast<float>(Screen::height) / 2.0f, 0.0f};
}

Vector3 SlideUpPopUp::HiddenPosition() {
  // On a 1280 x 720 screen this is (640, 1080), 360 pixels above the top edge.
  return {static_cast<float>(Screen::width) / 2.0f, static_cast<float>(Screen::height) * 1.5f, 0.0f};
}

void SlideUpPopUp::PlaceHidden(GameObject* root) {
  if (root != nullptr) root->transform()->SetPosition(HiddenPosition());
}

void SlideUpPopUp::Open(GameObject* root, float& timePosition, bool& request, std::function<void()> close) {
  PlaceHidden(root);
  // The newest pop-up is drawn over the others, as Escape closes it first.
  if (root != nullptr) root->transform()->SetSiblingIndex(std::numeric_limits<int>::max());
  timePosition = 0.0f;
  request = true;
  GameSounds::Play(SoundEffect::PopUpShown);
  // The address of the request flag is the stack's key, so the flag must stay in place while the
  // pop-up is open, and Close must get the same one.
  if (PopUpStack* stack = PopUpStack::InstanceOrNull()) stack->Push(&request, std::move(close));
}

void SlideUpPopUp::Close(float& timePosition, bool& request) {
  timePosition = 0.0f;
  request = false;
  if (PopUpStack* stack = PopUpStack::InstanceOrNull()) stack->Remove(&request);
}

void SlideUpPopUp::Step(GameObject* root, float timePosition, bool request, bool& isFinished,
                        const AnimationCurve& showUpCurve, float animationSpeed, const Options& options) {
  if (root == nullptr) return;
  Transform* placement = root->transform();
  // A curve value of 1 at speed 2 gives f = 0.2: from y 1080 towards 360 the first step covers 144
  // pixels, the next 115.2. The clamp keeps a step from overshooting.
  const float f = std::clamp(showUpCurve.Evaluate(timePosition) * animationSpeed / 10.0f, 0.0f, 1.0f);
  const Vector3 p = placement->position();
  if (request) {
    // True only on the first step after an opening, so blocking, showing and refreshing run once
    // and not every frame.
    if (isFinished) {
      isFinished = false;
      if (options.blocksWorldTaps) BlockWorldTaps();
      root->SetActive(true);
      if (options.refresh) options.refresh();
    }
    const Vector3 shown = ShownPosition(root);
    if (glm::distance(p, shown) > kArrivedPixels) placement->SetPosition(p + (shown - p) * f);
    return;
  }
  const Vector3 hidden = HiddenPosition();
  // A hidden pop-up is closed already: it follows the screen's size instead
  // of sliding back and releasing the owner's `isFinished` afresh.
  if (!root->activeSelf()) {
    if (glm::distance(p, hidden) > kArrivedPixels) placement->SetPosition(hidden);
    return;
  }
  // Measured before this frame's move, so a pop-up closed from the centre is still far away on its
  // first closing step.
  const float away = glm::distance(p, hidden);
  if (away > kArrivedPixels) {
    placement->SetPosition(p + (hidden - p) * f);
  } else {
    root->SetActive(false);
  }
  if (away > kClosingPixels) {
    // isFinished is still false only on the first such frame, so the taps are released once. Pass
    // the same blocksWorldTaps as when opening, or block and release do not pair up.
    if (!isFinished && options.blocksWorldTaps) ReleaseWorldTaps();
    isFinished = true;
  }
}

}  // namespace garrison
