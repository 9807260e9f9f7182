#pragma once
// The loading screen's one job: start the game scene a moment after it
// appears, exactly once.

#include "platform/Component.h"

namespace garrison {

class LoadingManager : public ComponentT<LoadingManager> {
 public:
  static constexpr const char* kGameScene = "LevelScene";

  float timer = 3.8f;  // scaled seconds until the game scene loads

  template <class V>
  void Fields(V& v) {
    v("timer", timer);
  }

  void Update() override;
};

}  // namespace garrison
