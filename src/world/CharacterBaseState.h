#pragma once
// One of a soldier's six states. The states hold no data: what a state does
// lives in Character::TransitionToState and the soldier's per-frame step,
// which compare the current state object by identity.

namespace garrison {

class Character;

class CharacterBaseState {
 public:
  virtual ~CharacterBaseState() = default;
  virtual void EnterState(Character& character) = 0;
  virtual void Update(Character& character) = 0;
};

}  // namespace garrison
