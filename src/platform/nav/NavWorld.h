#pragma once
// The moving half of navigation: the agents that walk a path right now.
// An agent joins when it is enabled, has a path and is not stopped, and
// leaves as soon as one of these ends, so a soldier that stands in a queue
// or is carried along a training path costs the world nothing. The scene's
// NavSystem steps the world once a frame.
//
// Backends keep their own per-agent data under the agent's slot and reach
// its bookkeeping through the protected helpers.

#include <vector>

#include "platform/Math.h"
#include "platform/nav/NavMesh.h"

namespace garrison {

class NavAgent;

class NavWorld {
 public:
  virtual ~NavWorld() = default;

  virtual const NavMesh& mesh() const = 0;

  // Starts the agent along its path from where it stands; an agent that
  // already moves is put on its new path instead.
  virtual void Join(NavAgent& agent) = 0;
  // The agent stops taking part and keeps its position.
  virtual void Leave(NavAgent& agent) = 0;
  // The agent's speed, acceleration or size changed while it moves.
  virtual void Retune(NavAgent& agent) = 0;
  // Moves every joined agent on by `dt` scaled seconds.
  virtual void Step(float dt) = 0;
  virtual int MovingCount() const = 0;

 protected:
  // -1 while the agent is not in this world.
  static int& Slot(NavAgent& agent);
  static int Slot(const NavAgent& agent);
  // Writes where the agent now is, turning it toward its motion.
  static void Place(NavAgent& agent, const Vector3& position, const Vector3& velocity,
                    float remainingDistance, float dt);
  // The agent stands at the end of its path: the path is over. The backend
  // has already freed the slot.
  static void Arrive(NavAgent& agent);
  // True when something other than this world moved the agent since it was
  // last placed (a warp); the backend then calls Replan.
  static bool MovedElsewhere(const NavAgent& agent);
  // Plans again from where the agent now stands to the end of its path,
  // and joins it on the new path (or ends the path when there is none).
  static void Replan(NavAgent& agent);
  // Replans every walker that was moved elsewhere since it was last placed.
  // The moved ones are gathered first: a replan may change the walker list.
  template <class Walkers>
  static void ReplanMovedWalkers(const Walkers& walkers) {
    std::vector<NavAgent*> moved;
    for (const auto& walker : walkers) {
      if (walker.agent != nullptr && MovedElsewhere(*walker.agent)) moved.push_back(walker.agent);
    }
    for (NavAgent* agent : moved)
      Replan(*agent);
  }
};

}  // namespace garrison
