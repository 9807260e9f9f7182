/*
 * Start finds and sets up the route; Update turns a looping timer into one progress value that
 * places the vehicle and its riders alike, so they stay in step. Particles follow the waypoint
 * behind, and waypoint actions the one ahead.
 */
#include "world/Patrol.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "world/PatrolAgent.h"
#include "world/TransportCoordinator.h"

namespace garrison {

void Patrol::Start() {
  const Transform* route = transform()->GetChild(0);
  transportPath = route != nullptr ? route->gameObject()->GetComponent<TransportCoordinator>() : nullptr;
  if (transportPath == nullptr) {
    Log::Error("Patrol \"" + gameObject()->name +
               "\" has no TransportCoordinator on its first child; it stands still");
    return;
  }
  transportPath->Setup();
  if (transport == nullptr)
    Log::Error("Patrol \"" + gameObject()->name + "\" has no transport; only its riders move");
}

// The patrol keeps going while the app has no focus: it is scenery, not work.
void Patrol::Update() {
  // In is null on a route without waypoints, and the dereferences below rely on this check.
  if (transportPath == nullptr || transportPath->In == nullptr) return;
  timer += Time::deltaTime;
  float p = timer / PatrolTime;
  if (p > 1.0f) {
    // The overshoot is dropped: with PatrolTime 20, a timer of 20.1 gives 1.005 and restarts at
    // exactly 0.
    p = 0.0f;
    timer = 0.0f;
  }
  const Waypoint& current = *transportPath->GetCurrentWaypoint(p);
  const Waypoint& next = *transportPath->GetNextWaypoint(p);
  if (transport != nullptr) {
    transport->transform()->SetPosition(transportPath->GetCurrentPosition(p));
    transport->transform()->SetEulerAngles(transportPath->GetCurrentEulerAngles(p));
  }
  for (PathCoordinator* seat : transportPath->agentsPaths) {
    if (seat->linkedAgent != nullptr) seat->MoveAgent(*seat->linkedAgent, p);
  }
  if (transportPath->SwitchParticles(current)) Log::Debug("Shooy");
  transportPath->ApplyWaypointAction(next);
}

}  // namespace garrison
