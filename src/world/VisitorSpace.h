#pragma once
// One standing space of the graduation pool.

namespace garrison {

class Character;
class GameObject;
class Waypoint;

class VisitorSpace {
 public:
  // The soldier last placed here; still named after the space is freed,
  // until the space is taken again.
  Character* character = nullptr;
  bool isFree = true;
  GameObject* assosiatedObject = nullptr;  // the scene object that marks the space
  Waypoint* waypoint = nullptr;            // where the soldier stands, playing its animationState
};

}  // namespace garrison
