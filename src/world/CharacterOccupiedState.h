#pragma once
// Busy: training, checking in or riding, moved by the place that owns the spell.

#include "world/CharacterBaseState.h"

namespace garrison {

class CharacterOccupiedState : public CharacterBaseState {
 public:
  void EnterState(Character& /*character*/) override {}
  void Update(Character& /*character*/) override {}
};

}  // namespace garrison
