#pragma once
// A path-driven figure with no step of its own: the path whose linkedAgent
// it is moves it, and a patrol drives that path round for ever.

#include "world/MovableAgent.h"

namespace garrison {

class PatrolAgent : public ComponentT<PatrolAgent, MovableAgent> {
 public:
  // Finds the animator and hides and enters the guns.
  void Setup();
};

}  // namespace garrison
