#pragma once
// An authored path: the waypoints on the children of wayPointsHolder, in
// child order. Its owner drives it with a progress value, 0 at the first
// waypoint and 1 at the last (nearly always the elapsed time of an activity
// over its duration), and asks where that puts an object, how it is turned,
// which animation it plays and which waypoint comes next. The path keeps
// nothing per agent: one path moves any number of them.
//
// Past the end of the path (or before its start) every query answers with
// the last waypoint.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "world/PatrolAgent.h"
#include "world/Waypoint.h"

namespace garrison {

class MovableAgent;

class PathCoordinator : public ComponentT<PathCoordinator> {
 public:
  // The animation of a progress past the end of the path.
  static constexpr const char* kEndAnimation = "_IdleStandingWithoutRifle";

  GameObject* wayPointsHolder = nullptr;
  GameObject* availableObject = nullptr;  // shown while the path is in use
  PatrolAgent* linkedAgent = nullptr;
  std::vector<Waypoint*> waypoints;  // built by Setup
  Waypoint* In = nullptr;            // first waypoint
  Waypoint* Out = nullptr;           // last waypoint

  template <class V>
  void Fields(V& v) {
    v("wayPointsHolder", wayPointsHolder);
    v("availableObject", availableObject);
    v("linkedAgent", linkedAgent);
    v("waypoints", waypoints);
    v("In", In);
    v("Out", Out);
  }

  // Called once by the owner before anything else.
  virtual void Setup();
  void CountPercentages();

  // Queries for a progress value; the waypoints are null only on a path
  // with none, which Setup reports.
  Vector3 GetCurrentPosition(float percentage) const;
  Vector3 GetCurrentEulerAngles(float percentage) const;  // degrees, no wrapping between waypoints
  Waypoint* GetCurrentWaypoint(float percentage) const;
  Waypoint* GetNextWaypoint(float percentage) const;
  std::string GetCurrentAnimation(float percentage) const;
  Waypoint* GetInPoint() const { return In; }
  Waypoint* GetOutPoint() const { return Out; }

  void MakeAvailable();
  void HideAvailable();

  // Places, animates, arms, turns and shows or hides the agent for that
  // progress; called once a frame per agent.
  void MoveAgent(MovableAgent& movingAgent, float progress);

 private:
  struct Stretch {
    int from = -1;   // -1: past the end
    float t = 0.0f;  // interpolation factor, eased
  };
  Stretch Find(float percentage) const;
  void HideOldGun(MovableAgent& agent) const;
};

}  // namespace garrison
