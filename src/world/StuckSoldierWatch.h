#pragma once
// Notices soldiers that walk without getting anywhere: on a path (or
// waiting for one), not stopped, and no closer to its end for more than
// kStuckSeconds of game time. Such a soldier never arrives, so the place
// it heads for never takes it and the base quietly stops; the headless
// summary warns about it and the end-to-end tests assert it never happens.

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace garrison {

class GameObject;
class NavAgent;

class StuckSoldierWatch {
 public:
  static constexpr double kStuckSeconds = 60.0;  // game seconds without progress
  static constexpr double kLookEvery = 1.0;      // game seconds between two looks
  static constexpr float kProgress = 0.05f;      // metres that count as getting closer

  // Looks at the soldiers (the pool's, always the same list in the same
  // order, growing at its end), at most once per kLookEvery; call it once a
  // frame with the game time.
  void Watch(double gameSeconds, const std::vector<GameObject*>& soldiers);

  // Soldiers that have been stuck at some point of the run, each spell
  // without progress counted once.
  std::int64_t stuckSoldiers() const { return stuck_; }

 private:
  struct Walk {
    bool moving = false;
    bool counted = false;
    Vector3 destination{0.0f};
    float closest = 0.0f;  // metres still to walk at the last progress
    double since = 0.0;    // game time of the last progress
  };

  void Look(const NavAgent& agent, Walk& walk, double now);

  std::vector<Walk> walks_;  // by soldier, in the pool's order
  double nextLook_ = 0.0;
  std::int64_t stuck_ = 0;
};

}  // namespace garrison
