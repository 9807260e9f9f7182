#pragma once
// The social SDK as the game uses it. This base is the desktop's stub: it
// logs each call at debug level, reports itself initialised once asked to
// initialise, and never hides the game.

#include <functional>

#include "platform/Log.h"

namespace garrison {

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const { return initialized_; }
  // `onGameHidden(isGameShown)` is called when the SDK's own screens hide
  // (false) or show (true) the game.
  virtual void Initialize(std::function<void()> onInitComplete, std::function<void(bool)> /*onGameHidden*/) {
    Log::Debug("Social: initialise");
    initialized_ = true;
    if (onInitComplete) onInitComplete();
  }
  virtual void ActivateApp() { Log::Debug("Social: activate app"); }

 private:
  bool initialized_ = false;
};

}  // namespace garrison
