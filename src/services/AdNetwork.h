#pragma once
// The ad network SDK as the game uses it. This base is the desktop's stub:
// it logs each call at debug level and never has an ad to show.

#include <functional>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace garrison {

class AdNetwork {
 public:
  struct RewardedVideoEvents {
    std::function<void()> opened, clicked, closed, started, ended, rewarded, showFailed;
    std::function<void(bool)> availabilityChanged;
  };

  virtual ~AdNetwork() = default;
  // The key is a deployment secret: the log says that the network started, never with what.
  virtual void Initialize(const std::string& /*appKey*/) { Log::Debug("Ads: initialised"); }
  virtual void Initialize(const std::string& /*appKey*/, const std::vector<std::string>& adUnits) {
    Log::Debug("Ads: initialised with " + std::to_string(adUnits.size()) + " ad unit(s)");
  }
  // Whether this build has an ad service that plays videos; the stub has none.
  virtual bool PlaysVideos() const { return false; }
  virtual void SetRewardedVideoEvents(RewardedVideoEvents events) { events_ = std::move(events); }
  virtual bool IsRewardedVideoAvailable() { return false; }
  virtual void ShowRewardedVideo() { Log::Debug("Ads: show rewarded video"); }
  virtual bool IsInterstitialReady() { return false; }
  virtual void ShowInterstitial() { Log::Debug("Ads: show interstitial"); }
  virtual void LoadInterstitial() { Log::Debug("Ads: load interstitial"); }
  virtual void OnApplicationPause(bool paused) {
    Log::Debug(std::string("Ads: app ") + (paused ? "paused" : "resumed"));
  }

 protected:
  RewardedVideoEvents events_;
};

}  // namespace garrison
