#pragma once
// A training area. Soldiers wait in its queue, are taken into a training
// path when a slot is free (one slot per capacity level), train for the
// area's training time while the path moves them, and are paid the area's
// value and handed back to the coordinator. A ride area boards vehicles
// instead of walking paths (ScenarioTransport.cpp). The area shows a closed
// look until it is opened, then its open look, with confetti when the
// player opens it.
//
// Sections: set-up and looks · place (entry, queue) · per-frame step.

#include <string>
#include <vector>

#include "economy/MoneyUnit.h"
#include "economy/ScenarioModel.h"
#include "platform/Notification.h"
#include "platform/Sequence.h"
#include "world/Clickable.h"
#include "world/Playable.h"
#include "world/Waypoint.h"  // complete, for the field list the scene loader walks

namespace garrison {

class Character;
class PathCoordinator;
class QueueCoordinator;
class TransportCoordinator;

class Scenario : public ComponentT<Scenario, Clickable>, public Playable {
 public:
  static constexpr bool kStepsInWarmUp = true;

  static constexpr const char* kPathsName = "Paths";
  static constexpr const char* kQueueName = "Queue";
  static constexpr const char* kTransportPathsName = "TransportPaths";
  static constexpr const char* kConfettiesName = "Confetties";
  // Key stem of what a training pays; the amount is credited, never saved.
  static constexpr const char* kTrainingPayId = "234";
  // Scaled seconds between the open look and the confetti.
  static constexpr float kConfettiDelay = 0.6f;

  std::vector<PathCoordinator*> paths;                     // training paths, the children of "Paths"
  QueueCoordinator* queueCoordinator = nullptr;            // on the child "Queue"
  std::vector<Character*> inProgressList;                  // taken from the queue, not yet finished
  bool transportScenario = false;                          // a ride area
  std::vector<TransportCoordinator*> transportationPaths;  // vehicles, the children of "TransportPaths"
  ScenarioModel* data = nullptr;                           // the catalogue's area at dataIndex
  Waypoint* entryPoint = nullptr;
  GameObject* closedObject = nullptr;    // set by the coordinator
  GameObject* unlockedObject = nullptr;  // set by the coordinator; child 0 holds the path props
  int tempLastIndex = 0;                 // the path index last handed out
  int maxPathUsed = 0;                   // highest path index handed out so far

  template <class V>
  void Fields(V& v) {
    Clickable::Fields(v);
    v("transportScenario", transportScenario);
    v("entryPoint", entryPoint);
  }

  // --- set-up and looks ------------------------------------------------------
  // Once, by the coordinator, after it has set dataIndex and the two looks.
  void Setup();
  // Shows the path props (or puts the vehicles in service) that the
  // capacity level has opened.
  void UnlockPaths();
  void OpenScenarioWithAnimation(bool animating);
  Sequence ShowConfetties(float delay);  // scaled seconds
  void OnClick() override;
  void OnDestroy() override;

  // --- place -----------------------------------------------------------------
  Waypoint* GetEntryWaypoint() override { return entryPoint; }
  bool Contains(Character& newCharacter) override;
  bool Contains(const Waypoint* waypoint) const;
  // Joins the queue while it is shorter than the queue-size level.
  bool TryToAddCharacter(Character& newCharacter) override;
  std::string ToString() const override { return gameObject()->name + " (Scenario)"; }
  // Training slots and queue places: the soldiers the area holds at once.
  int Places() const;
  // Gives a soldier just taken from the queue its training path and sends
  // it there. Paths are handed out in turn; after a capacity upgrade the
  // newest path comes first.
  void HandOutPath(Character& character);

  // --- per-frame step --------------------------------------------------------
  void Update() override;

 private:
  void SetupPaths();
  void UpdatePaths();
  MoneyUnit TrainingPay() const;
  // Pays the soldier its training, and counts it as this area's income.
  void Pay(Character& soldier) const;
  float TrainingTime() const;  // scaled seconds of busy time

  // Ride areas (ScenarioTransport.cpp).
  void SetupTransport();
  void OpenVehicles();
  void UpdateTransport();
  void Board(int remaining);
  void Ride(TransportCoordinator& vehicle, float duration);  // duration: seconds
  void Arrive(TransportCoordinator& vehicle);

  std::vector<std::size_t> _finished;  // reused each frame
  Event<>::Token _pathChangeSubscription = 0;
};

}  // namespace garrison
