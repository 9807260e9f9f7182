#pragma once
// The rate-the-game prompt: a dimming overlay (first child) and a panel
// (second child) that slides up from the bottom edge. Asked for once the
// second area opens; shown until the player rates or closes it. On the
// desktop there is no app store: rating opens the game's page instead.

#include <string>

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Notification.h"
#include "platform/SceneSingleton.h"

namespace garrison {

class RectTransform;

class RateAppManager : public ComponentT<RateAppManager>, public SceneSingleton<RateAppManager> {
 public:
  static constexpr const char* kClassName = "RateAppManager";
  static constexpr const char* kRatedKey = "RatedApp";

  // --- scene ---------------------------------------------------------------
  AnimationCurve showUpCurve;
  float animationSpeed = 4.0f;  // used divided by 10
  std::string gamePageAddress;  // where the rate button leads

  template <class V>
  void Fields(V& v) {
    v("showUpCurve", showUpCurve);
    v("animationSpeed", animationSpeed);
    v("gamePageAddress", gamePageAddress);
  }

  // --- state ---------------------------------------------------------------
  GameObject* overlayUp = nullptr;
  GameObject* rateAppPopUp = nullptr;
  float _animationTimePosition = 5.0f;
  bool isShowingRateApp = false;

  RateAppManager() = default;
  RateAppManager(const RateAppManager& other);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void TryToRateApp();
  void OnRateApp();
  void OnCloseRateApp();

 private:
  bool isInstance_ = false;
  RectTransform* panel_ = nullptr;
  Notification::Token requestToken_{};
  bool subscribed_ = false;
};

}  // namespace garrison
