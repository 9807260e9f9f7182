#pragma once
// Walking up a queue to the point it was given.

#include "world/CharacterBaseState.h"

namespace garrison {

class CharacterWalkingInQueueState : public CharacterBaseState {
 public:
  void EnterState(Character& /*character*/) override {}
  void Update(Character& /*character*/) override {}
};

}  // namespace garrison
