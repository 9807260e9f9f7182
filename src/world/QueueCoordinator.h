#pragma once
// A line of soldiers: first in, first out, each standing on one of the
// authored queue points, the head on the first. Its owner (a training area,
// a check-in gate) decides when the head goes in; every time it does, the
// others step up one point.

#include <deque>
#include <vector>

#include "platform/Component.h"
#include "world/QueuePoint.h"

namespace garrison {

class Character;
class Waypoint;

class QueueCoordinator : public ComponentT<QueueCoordinator> {
 public:
  static constexpr const char* kDefaultHolderName = "WaypointsHolder";

  // Its children carry the queue points, in child order; when unset, the
  // child "WaypointsHolder" is taken (and kept).
  GameObject* queuePointsHolder = nullptr;
  std::vector<QueuePoint*> queuePoints;  // built by Setup; 0 is the head's place
  std::deque<Character*> queue;

  template <class V>
  void Fields(V& v) {
    v("queuePointsHolder", queuePointsHolder);
  }

  void Setup();

  // The head stands at its queue point.
  bool HasSomeoneReady() const;
  int GetCount() const { return static_cast<int>(queue.size()); }
  // The head, or null when the line is empty; the rest step up.
  Character* Dequeue();
  void Enque(Character& newCharacter);
  // The first free point; the last one once the line is full.
  Waypoint* GetEntryWaypoint() const;
  bool Contains(const Character& character) const;
  bool Contains(const Waypoint* waypoint) const;

 private:
  // The point of queue position i. Owners keep the line within its points;
  // one that lets it grow past them stacks the extra soldiers on the last.
  QueuePoint* PointAt(int i) const;
};

}  // namespace garrison
