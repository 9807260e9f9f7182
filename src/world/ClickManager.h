#pragma once
// Routes the player's taps on the world to the tapped building. Taps are
// ignored while a pop-up that blocks the world is on screen, and only
// objects on the tappable layer count.

#include "platform/CameraController.h"
#include "platform/Component.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/WorldTapGate.h"

namespace garrison {

class Camera;

class ClickManager : public ComponentT<ClickManager>,
                     public SceneSingleton<ClickManager>,
                     public WorldTapGate {
 public:
  static constexpr const char* kClassName = "ClickManager";
  static constexpr int kTappableLayer = 13;
  static constexpr const char* kBonusTag = "Bonus";

  using SceneSingleton<ClickManager>::Instance;
  using SceneSingleton<ClickManager>::InstanceOrNull;

  Camera* cam = nullptr;
  bool isShowFinished = true;  // false while a pop-up that blocks the world is shown

  // Each pop-up that blocks the world blocks on its first shown frame and
  // releases on its first closing frame: with two of them stacked, closing
  // the top one leaves the world blocked until the other closes too.
  void BlockWorldTaps() override;
  void ReleaseWorldTaps() override;
  int blockingPopUps() const { return blockingPopUps_; }

  ClickManager() = default;
  // A copy starts unsubscribed: the original keeps its own subscription.
  ClickManager(const ClickManager& other)
      : ComponentT(other),
        SceneSingleton<ClickManager>(other),
        WorldTapGate(other),
        isShowFinished(other.isShowFinished),
        blockingPopUps_(other.blockingPopUps_) {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnPickableTransformSelected(const CameraController::PickHit& picked);

  // A tap on an object tagged "Bonus", after its Clickable (if any) ran.
  Event<GameObject&> onBonusTapped;

 private:
  int blockingPopUps_ = 0;
  CameraController* subscribedTo_ = nullptr;
  Event<const CameraController::PickHit&>::Token subscription_ = 0;
};

}  // namespace garrison
