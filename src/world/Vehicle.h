#pragma once
// The turning wheels of a vehicle. The route it drives switches them on and
// sets their speed as it goes (TransportCoordinator::ApplyWaypointAction).

#include "platform/Component.h"

namespace garrison {

class Vehicle : public ComponentT<Vehicle> {
 public:
  static constexpr bool kStepsInWarmUp = true;

  bool isRotation = false;  // the wheels turn
  float speed = 0.0f;       // degrees per frame, not per second
  GameObject* wheelsForward = nullptr;
  GameObject* wheelsBackward = nullptr;

  template <class V>
  void Fields(V& v) {
    v("isRotation", isRotation);
    v("speed", speed);
    v("wheelsForward", wheelsForward);
    v("wheelsBackward", wheelsBackward);
  }

  void Update() override;
};

}  // namespace garrison
