#pragma once
// Walking from a queue to the start of a training path.

#include "world/CharacterBaseState.h"

namespace garrison {

class CharacterInScenarioState : public CharacterBaseState {
 public:
  void EnterState(Character& /*character*/) override {}
  void Update(Character& /*character*/) override {}
};

}  // namespace garrison
