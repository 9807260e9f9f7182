/*
 * Slides a rating prompt into view on request and back out again. The coordinator's request leads
 * to TryToRateApp, which does nothing once the rated key is stored; otherwise it sets a flag and
 * restarts the animation clock. Update reads both each frame and eases the panel towards its open
 * or closed position. Both buttons end in OnCloseRateApp, which clears the flag so that the same
 * easing runs back.
 */
#include "ui/RateAppManager.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/WebBrowser.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/RectTransform.h"
#include "world/Coordinator.h"
// The coordinator's fields need their complete types.
#include "world/QueuesBundle.h"
#include "world/VisitorsPool.h"
#include "world/Waypoint.h"

namespace garrison {
namespace {

void Wire(GameObject* root, const char* name, std::function<void()> handler) {
  Transform* found = root != nullptr ? root->transform()->FindDescendant(name) : nullptr;
  Button* button = found != nullptr ? found->gameObject()->GetComponent<Button>() : nullptr;
  if (button == nullptr) {
    Log::Error(std::string("RateAppManager: the prompt has no \"") + name + "\" button");
    return;
  }
  button->onClick.Subscribe(std::move(handler));
}

}  // namespace

// The panel, overlay and subscription token are left out, because they belong to the original;
// Start finds the copy's own children.
RateAppManager::RateAppManager(const RateAppManager& other)
    : ComponentT(other),
      SceneSingleton(other),
      showUpCurve(other.showUpCurve),
      animationSpeed(other.animationSpeed),
      gamePageAddress(other.gamePageAddress) {}

void RateAppManager::Awake() {
  isInstance_ = RegisterInstance(this);
}

void RateAppManager::Start() {
  Transform* overlay = transform()->GetChild(0);
  Transform* panel = transform()->GetChild(1);
  if (overlay == nullptr || panel == nullptr) {
    Log::Error("RateAppManager needs the overlay and the prompt panel as its first two children");
    return;
  }
  overlayUp = overlay->gameObject();
  rateAppPopUp = panel->gameObject();
  panel_ = rateAppPopUp->GetComponent<RectTransform>();
  Wire(rateAppPopUp, "RateButton", [this] { OnRateApp(); });
  Wire(rateAppPopUp, "CloseButton", [this] { OnCloseRateApp(); });
  // Only the registered instance subscribes, so one request doesn't open a copy's prompt too.
  if (!isInstance_) return;
  if (Coordinator* coordinator = Coordinator::InstanceOrNull()) {
    requestToken_ = coordinator->rateAppRequested.Subscribe([this] { TryToRateApp(); });
    subscribed_ = true;
  }
}

void RateAppManager::TryToRateApp() {
  // Only the key's presence counts; its value isn't read.
  if (PlayerPrefs::HasKey(kRatedKey)) return;
  _animationTimePosition = 0.0f;
  isShowingRateApp = true;
  if (overlayUp != nullptr) overlayUp->SetActive(true);
  // The flag's address identifies this entry, so Remove must be given the same one.
  if (PopUpStack* stack = PopUpStack::InstanceOrNull())
    stack->Push(&isShowingRateApp, [this] { OnCloseRateApp(); });
}

void RateAppManager::OnRateApp() {
  // Stored on this press only: after a plain close, a later request shows the prompt again.
  PlayerPrefs::SetString(kRatedKey, "true");
  OnCloseRateApp();
  if (gamePageAddress.empty()) {
    Log::Warning("RateAppManager: no game page address in the scene");
    return;
  }
  WebBrowser::OpenURL(gamePageAddress);
}

void RateAppManager::OnCloseRateApp() {
  _animationTimePosition = 0.0f;
  isShowingRateApp = false;
  if (overlayUp != nullptr) overlayUp->SetActive(false);
  if (PopUpStack* stack = PopUpStack::InstanceOrNull()) stack->Remove(&isShowingRateApp);
}

void RateAppManager::Update() {
  _animationTimePosition += Time::deltaTime;
  if (panel_ == nullptr) return;
  // The share of the remaining distance covered this frame; the clamp prevents overshoot. A curve
  // value of 1 and a speed of 4 give 0.4, so a panel 500 high opens from 0 to 200, then 320.
  const float f =
      std::clamp(showUpCurve.Evaluate(_animationTimePosition) * animationSpeed / 10.0f, 0.0f, 1.0f);
  Vector2 at = panel_->anchoredPosition();
  if (isShowingRateApp) {
    const float height = panel_->sizeDelta().y;
    if (std::abs(height - at.y) > 1.0f) at.y += (height - at.y) * f;
  } else if (std::abs(at.y) > 0.1f) {
    at.y -= at.y * f;
  }
  panel_->SetAnchoredPosition(at);
}

void RateAppManager::OnDestroy() {
  if (!isInstance_) return;
  if (subscribed_) {
    if (Coordinator* coordinator = Coordinator::InstanceOrNull())
      coordinator->rateAppRequested.Unsubscribe(requestToken_);
  }
  // The stack's entry refers to this object's flag and handler, so it must go before the object
  // does.
  if (PopUpStack* stack = PopUpStack::InstanceOrNull()) stack->Remove(&isShowingRateApp);
}

}  // namespace garrison
