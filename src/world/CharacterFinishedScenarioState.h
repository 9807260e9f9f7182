#pragma once
// Just done with a place; entering it hands the soldier to the coordinator.

#include "world/CharacterBaseState.h"

namespace garrison {

class CharacterFinishedScenarioState : public CharacterBaseState {
 public:
  void EnterState(Character& /*character*/) override {}
  void Update(Character& /*character*/) override {}
};

}  // namespace garrison
