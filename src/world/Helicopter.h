#pragma once
// The blades of a helicopter. The route it flies switches them on and sets
// their speed as it goes (TransportCoordinator::ApplyWaypointAction); the
// top blades turn twice as fast as the back ones, the other way round.

#include "platform/Component.h"

namespace garrison {

class Helicopter : public ComponentT<Helicopter> {
 public:
  static constexpr bool kStepsInWarmUp = true;

  bool isRotation = false;  // the blades turn
  float speed = 0.0f;       // degrees per frame, not per second
  GameObject* backBlades = nullptr;
  GameObject* topBlades = nullptr;

  template <class V>
  void Fields(V& v) {
    v("isRotation", isRotation);
    v("speed", speed);
    v("backBlades", backBlades);
    v("topBlades", topBlades);
  }

  void Update() override;
};

}  // namespace garrison
