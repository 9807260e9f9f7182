// The ride area's side of Scenario: set-up, the vehicles put in service by
// the capacity level, and the per-frame ride step (boarding, then each
// vehicle's trip).
//
// A vehicle waits at its start while passengers walk to their seats; it
// leaves once everyone aboard is seated, rides for the training time of
// seat 0's busy clock, and pays every passenger on arrival.

#include <cassert>

#include "platform/Log.h"
#include "world/Character.h"
#include "world/QueueCoordinator.h"
#include "world/Scenario.h"
#include "world/TransportCoordinator.h"

namespace garrison {

void Scenario::SetupTransport() {
  transportationPaths.clear();
  if (const Transform* holder = transform()->Find(kTransportPathsName)) {
    for (Transform* child : holder->children()) {
      auto* vehicle = child->gameObject()->GetComponent<TransportCoordinator>();
      if (vehicle == nullptr) {
        Log::Error("Scenario \"" + gameObject()->name + "\": vehicle \"" + child->gameObject()->name +
                   "\" has no TransportCoordinator and is left out");
        continue;
      }
      vehicle->Setup();
      vehicle->agentsInProgress = {};
      if (vehicle->availableObject != nullptr && vehicle->In != nullptr)
        vehicle->availableObject->transform()->SetPosition(vehicle->In->position());
      transportationPaths.push_back(vehicle);
    }
  }
  if (transportationPaths.empty())
    Log::Error("Scenario \"" + gameObject()->name + "\" is a ride without vehicles; it trains nobody");
  UnlockPaths();
}

// A vehicle goes into service as soon as the capacity level covers one of
// its seats.
void Scenario::OpenVehicles() {
  int remaining = data->capacity.GetLevel();
  for (TransportCoordinator* vehicle : transportationPaths) {
    if (remaining <= 0) {
      vehicle->isOpened = false;
      vehicle->HideAvailable();
    } else {
      if (!vehicle->isOpened) {
        vehicle->isOpened = true;
        vehicle->MakeAvailable();
      }
      remaining -= vehicle->linkedPathsCount;
    }
  }
}

void Scenario::UpdateTransport() {
  Board(data->capacity.GetLevel());
  const float duration = TrainingTime();
  for (TransportCoordinator* vehicle : transportationPaths) {
    if (vehicle->isOpened) Ride(*vehicle, duration);
  }
}

// The capacity level counts every passenger aboard, travelling or not;
// seats fill vehicle by vehicle in scene order.
void Scenario::Board(int remaining) {
  for (TransportCoordinator* vehicle : transportationPaths) {
    if (!vehicle->isOpened) continue;
    std::vector<Character*>& aboard = vehicle->agentsInProgress;
    remaining -= static_cast<int>(aboard.size());
    if (!vehicle->isFree) continue;
    while (remaining > 0 && static_cast<int>(aboard.size()) < vehicle->linkedPathsCount &&
           queueCoordinator->HasSomeoneReady()) {
      Character* soldier = queueCoordinator->Dequeue();
      aboard.push_back(soldier);
      const std::size_t seat = aboard.size() - 1;
      soldier->pathIndex = static_cast<int>(seat);
      soldier->SetWaypoint(vehicle->agentsPaths[seat]->In);
      soldier->TransitionToState(soldier->InScenarioState);
      remaining -= 1;
    }
  }
}

void Scenario::Ride(TransportCoordinator& vehicle, float duration) {
  std::vector<Character*>& aboard = vehicle.agentsInProgress;
  if (!vehicle.isFree) {
    assert(!aboard.empty() && "a travelling vehicle carries someone");
    const float progress = aboard.front()->ellapsedTime / duration;
    if (progress >= 1.0f) {
      Arrive(vehicle);
      return;
    }
    if (vehicle.In != nullptr) {
      const Waypoint& current = *vehicle.GetCurrentWaypoint(progress);
      const Waypoint& next = *vehicle.GetNextWaypoint(progress);
      vehicle.PlaceVehicle(progress, next);
      vehicle.SwitchParticles(current);
      vehicle.ApplyWaypointAction(next);
    }
    for (std::size_t seat = 0; seat < aboard.size(); ++seat) {
      vehicle.agentsPaths[seat]->MoveAgent(*aboard[seat], progress);
      aboard[seat]->UpdateProgress(progress);
    }
    return;
  }
  if (aboard.empty()) return;
  // Seated passengers wait with their clocks held at 0 until the last one sits.
  bool everyoneSeated = true;
  for (Character* passenger : aboard) {
    if (passenger->CurrentState() == &passenger->OccupiedState) {
      passenger->StartCountdown();
    } else {
      everyoneSeated = false;
    }
  }
  if (everyoneSeated) vehicle.isFree = false;
}

// The vehicle stays where the last frame of the trip left it.
void Scenario::Arrive(TransportCoordinator& vehicle) {
  vehicle.isFree = true;
  for (Character* passenger : vehicle.agentsInProgress) {
    passenger->TransitionToState(passenger->FinishedScenarioState);
    Pay(*passenger);
  }
  vehicle.agentsInProgress.clear();
}

}  // namespace garrison
