#pragma once
// Standing at a queue point or a graduation space.

#include "world/CharacterBaseState.h"

namespace garrison {

class CharacterIdleState : public CharacterBaseState {
 public:
  void EnterState(Character& /*character*/) override {}
  // Turns the soldier to face the way its waypoint faces.
  void Update(Character& character) override;
};

}  // namespace garrison
