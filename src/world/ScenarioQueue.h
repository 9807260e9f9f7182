#pragma once
// A check-in gate of the reception: its own line and its own desk path. The
// gate checks in one soldier at a time, timed against its check-in stat;
// while the free pass runs it lets the whole line through at once and pays
// 20 for each soldier it finishes.

#include <string>
#include <vector>

#include "economy/UpgradableDouble.h"
#include "world/Clickable.h"
#include "world/Playable.h"

namespace garrison {

class Character;
class PathCoordinator;
class QueueCoordinator;
class Waypoint;

class ScenarioQueue : public ComponentT<ScenarioQueue, Clickable>, public Playable {
 public:
  static constexpr bool kStepsInWarmUp = true;

  static constexpr const char* kQueueChildName = "Queue";
  // What a check-in finished under the free pass pays.
  static constexpr double kInstaEntryPay = 20.0;

  PathCoordinator* path = nullptr;               // the desk path, on the gate's first child
  QueueCoordinator* queueCoordinator = nullptr;  // the line, on the child "Queue"
  std::vector<Character*> inProgressList;        // being checked in, in the order they started
  bool shouldGoToQueueEnd = true;                // arrivals walk to the line's end, not to the desk
  UpgradableDouble* speed = nullptr;             // check-in seconds; given by the reception

  template <class V>
  void Fields(V& v) {
    Clickable::Fields(v);
    v("shouldGoToQueueEnd", shouldGoToQueueEnd);
  }

  void Setup();

  Waypoint* GetEntryWaypoint() override;
  bool Contains(Character& newCharacter) override;
  bool Contains(const Waypoint* waypoint) const;
  bool TryToAddCharacter(Character& newCharacter) override;
  std::string ToString() const override { return gameObject()->name + " (ScenarioQueue)"; }
  int GetQueueSize() const;
  // The line's places and the desk.
  int Places() const;
  void UnlockPath();
  void LockPath();
  void OnClick() override;

  void Update() override;

 private:
  void StartNext();
  void LetLineThrough();
  // Places a soldier being checked in on the desk path; true once it is done.
  bool CheckIn(Character& character, bool freePass);
  void MoveAlongPath(Character& character, float progress);
};

}  // namespace garrison
