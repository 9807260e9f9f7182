/*
 * Passes taps reported by the camera controller to the tapped object. Start subscribes, OnDestroy
 * unsubscribes, and pop-ups open and close the gate in between through a counter.
 */
#include "world/ClickManager.h"

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "world/Clickable.h"

namespace garrison {

void ClickManager::Awake() {
  SceneSingleton<ClickManager>::RegisterInstance(this);
  WorldTapGate::RegisterInstance(this);
}

void ClickManager::Start() {
  cam = Camera::main();
  // Only the registered manager subscribes, so a tap is not handled twice.
  if (InstanceOrNull() != this) return;
  if (CameraController* controller = CameraController::InstanceOrNull()) {
    subscribedTo_ = controller;
    subscription_ = controller->onPickableTransformSelected.Subscribe(
        [this](const CameraController::PickHit& hit) { OnPickableTransformSelected(hit); });
  }
}

void ClickManager::OnDestroy() {
  // Unsubscribes only while the remembered controller is still the registered one; otherwise the
  // pointer is dropped without being followed.
  if (subscribedTo_ != nullptr && CameraController::InstanceOrNull() == subscribedTo_) {
    subscribedTo_->onPickableTransformSelected.Unsubscribe(subscription_);
  }
  subscribedTo_ = nullptr;
}

void ClickManager::BlockWorldTaps() {
  ++blockingPopUps_;
  isShowFinished = false;
}

void ClickManager::ReleaseWorldTaps() {
  // With two pop-ups, the count goes from 2 to 1 and taps stay blocked, then to 0 and they pass.
  // An extra release leaves it at 0.
  if (blockingPopUps_ > 0) --blockingPopUps_;
  isShowFinished = blockingPopUps_ == 0;
}

void ClickManager::OnPickableTransformSelected(const CameraController::PickHit& picked) {
  if (!isShowFinished) return;
  GameObject* object = picked.gameObject;
  if (object == nullptr || object->layer != kTappableLayer) return;
  if (Clickable* clickable = object->GetComponent<Clickable>()) clickable->OnClick();
  // The investor's car answers its own taps; its bonus comes with a later
  // issue, which subscribes here.
  if (object->CompareTag(kBonusTag)) onBonusTapped.Raise(*object);
}

}  // namespace garrison
