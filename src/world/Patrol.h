#pragma once
// A decorative vehicle that drives round one route for ever, with its
// riders in their seats, whatever the player does: the route is the
// TransportCoordinator on the patrol's first child, and `transport` the
// object it moves. It carries no soldiers of the game and pays nothing.

#include "platform/Component.h"

namespace garrison {

class TransportCoordinator;

class Patrol : public ComponentT<Patrol> {
 public:
  static constexpr bool kStepsInWarmUp = true;

  TransportCoordinator* transportPath = nullptr;  // found before the first frame
  GameObject* transport = nullptr;                // the vehicle moved; set in the scene
  float PatrolTime = 20.0f;                       // scaled seconds of one round
  float timer = 0.0f;                             // scaled seconds into the current round

  template <class V>
  void Fields(V& v) {
    v("transport", transport);
    v("PatrolTime", PatrolTime);
  }

  void Start() override;
  void Update() override;
};

}  // namespace garrison
