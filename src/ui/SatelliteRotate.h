#pragma once
// A satellite dish that turns slowly about its own up axis: a fixed turn
// per frame, not per second.

#include "platform/Component.h"

namespace garrison {

class SatelliteRotate : public ComponentT<SatelliteRotate> {
 public:
  static constexpr float kDegreesPerFrame = 0.1f;

  void Awake() override { tr = transform(); }
  void LateUpdate() override;

  Transform* tr = nullptr;
};

}  // namespace garrison
