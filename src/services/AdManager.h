#pragma once
// Starts the outside services once, when the app starts: analytics, the ad
// network, attribution and the social SDK. Lives from the first scene to
// the end of the app (a copy in a later scene destroys itself at once),
// passes pause and resume on to the services, and wraps the ad network's
// rewarded video. No rule of the game depends on any of it.
//
// Its singleton is not a scene singleton: it outlives the scene that made it.

#include <functional>
#include <string>

#include "platform/Component.h"

namespace garrison {

class AdManager : public ComponentT<AdManager> {
 public:
  // --- scene (deployment settings) ------------------------------------------
  std::string appKey;          // the ad network's application key: 8 hexadecimal characters
  std::string attributionKey;  // the attribution SDK's API key: 32 upper-case letters and digits
  std::string rewardedVideoUnit = "rewardedVideo";

  template <class V>
  void Fields(V& v) {
    v("appKey", appKey);
    v("attributionKey", attributionKey);
    v("rewardedVideoUnit", rewardedVideoUnit);
  }

  // --- state ---------------------------------------------------------------
  std::function<void(bool)> _recipientMethod;
  float timeLeftForInterstitial = 25.0f;  // seconds

  static AdManager* Instance();
  static AdManager* InstanceOrNull() { return _instance; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  void TryToShowRewardedVideo(std::function<void(bool)> onComplete);
  void TryToShowInterstitial();

 private:
  static inline AdManager* _instance = nullptr;
  void RewardedVideoEnded();
};

}  // namespace garrison
