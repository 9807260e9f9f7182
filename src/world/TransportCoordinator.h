#pragma once
// A vehicle and its route. The path itself is the route the vehicle drives
// and `availableObject` is the vehicle; the second child of the object
// holds one seat path per passenger seat, which Setup hangs under the
// vehicle so that the seats ride along with it. The route's waypoints
// switch the vehicle's effects and spin its wheels or blades.
//
// Ride areas own vehicles like this (Scenario boards and drives them);
// patrols, the extra soldiers and the investor drive one the same way.

#include <vector>

#include "platform/ParticleSystem.h"
#include "world/PathCoordinator.h"

namespace garrison {

class Character;
class Helicopter;
class Vehicle;

class TransportCoordinator : public ComponentT<TransportCoordinator, PathCoordinator> {
 public:
  int linkedPathsCount = 0;                      // seats
  std::vector<PathCoordinator*> agentsPaths;     // one seat path per seat, in child order
  std::vector<Character*> agentsInProgress;      // passengers aboard; index = seat
  bool isFree = true;                            // waits at its start and takes passengers
  bool isOpened = false;                         // in service
  std::vector<ParticleSystem*> particleEffects;  // switched by the route's ParticlesIndex
  Helicopter* helicopter = nullptr;              // the vehicle's blades, when it flies
  Vehicle* vehicle = nullptr;                    // the vehicle's wheels, when it drives
  int oldParticlesIndex = 0;                     // the effect a waypoint last switched on

  template <class V>
  void Fields(V& v) {
    PathCoordinator::Fields(v);
    v("particleEffects", particleEffects);
  }

  // The route, then the seats: a transport object with a single child has none.
  void Setup() override;
  // Finds the wheels or blades on the vehicle.
  void Start() override;

  // Places the vehicle at `progress` of the route, turned toward `next` the
  // way the path turns an agent.
  void PlaceVehicle(float progress, const Waypoint& next);
  // The effects for the stretch that starts at `current`; true when one was
  // switched on (and restarted).
  bool SwitchParticles(const Waypoint& current);
  // Spins the wheels or blades as the waypoint ahead says.
  void ApplyWaypointAction(const Waypoint& next);

 private:
  ParticleSystem* EffectAt(int index) const;
};

}  // namespace garrison
