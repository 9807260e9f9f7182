#pragma once
// Walking to a place, or to an exit point with no place.

#include "world/CharacterBaseState.h"

namespace garrison {

class CharacterWalkingState : public CharacterBaseState {
 public:
  void EnterState(Character& /*character*/) override {}
  void Update(Character& /*character*/) override {}
};

}  // namespace garrison
