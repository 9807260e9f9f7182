#pragma once
// The reception ("Base Camp"): the check-in gates, each on a child of
// `scenariosHolder`. Arriving soldiers are spread over the opened gates,
// the shortest line first; a gate opens when its stat has a level, and its
// desk shows from then on.

#include <string>
#include <vector>

#include "economy/QueueBundleModel.h"
#include "platform/Notification.h"
#include "world/Clickable.h"
#include "world/Playable.h"

namespace garrison {

class Character;
class ScenarioQueue;
class Waypoint;

class QueuesBundle : public ComponentT<QueuesBundle, Clickable>, public Playable {
 public:
  static constexpr const char* kEntryPointsName = "EntryPoints";
  // Lines longer than this make the reception ask for the free-pass offer.
  static constexpr int kCrowdedLine = 5;

  GameObject* scenariosHolder = nullptr;  // one gate per child, in child order
  std::vector<Waypoint*> entryPoints;     // built at start: the children of "EntryPoints"
  std::vector<ScenarioQueue*> scenarios;  // the gates, in child order
  QueueBundleModel* queue = nullptr;      // the catalogue's model: one check-in stat per gate

  template <class V>
  void Fields(V& v) {
    Clickable::Fields(v);
    v("scenariosHolder", scenariosHolder);
  }

  void Start() override;
  void OnDestroy() override;

  // One of the entry points, drawn afresh at every call.
  Waypoint* GetEntryWaypoint() override;
  bool Contains(Character& newCharacter) override;
  bool TryToAddCharacter(Character& newCharacter) override;
  std::string ToString() const override { return gameObject()->name + " (QueuesBundle)"; }
  // Line places and desks of the opened gates.
  int Places() const;
  // Shows the desk of every opened gate; desks are never hidden again.
  void QueueNumbersChanged();
  void OnClick() override;

 private:
  // Opened gates that the scene has: leading levelled stats, at most one per gate.
  int OpenedCount() const;
  ScenarioQueue* ShortestLine();

  Event<>::Token _subscription = 0;
};

}  // namespace garrison
