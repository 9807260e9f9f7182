/*
 * Keeps soldiers in a deque whose index also picks the queue point each is sent to. Setup gathers
 * the points and must run before soldiers join; Enque and Dequeue then issue waypoints through
 * PointAt, so that the two orders agree. The line holds plain pointers and doesn't limit its own
 * length.
 */
#include "world/QueueCoordinator.h"

#include <algorithm>

#include "platform/Log.h"
#include "world/Character.h"

namespace garrison {

void QueueCoordinator::Setup() {
  if (queuePointsHolder == nullptr) {
    if (Transform* fallback = transform()->Find(kDefaultHolderName))
      queuePointsHolder = fallback->gameObject();
  }
  queuePoints.clear();
  if (queuePointsHolder != nullptr) {
    for (Transform* child : queuePointsHolder->transform()->children()) {
      if (auto* point = child->gameObject()->GetComponent<QueuePoint>()) {
        queuePoints.push_back(point);
      } else {
        Log::Error("Queue \"" + gameObject()->name + "\": child \"" + child->gameObject()->name +
                   "\" has no QueuePoint and is left out");
      }
    }
  }
  if (queuePoints.empty()) Log::Error("Queue \"" + gameObject()->name + "\" has no queue points");
}

bool QueueCoordinator::HasSomeoneReady() const {
  return !queue.empty() && queue.front()->CanStartScenario();
}

Character* QueueCoordinator::Dequeue() {
  if (queue.empty()) return nullptr;
  Character* head = queue.front();
  queue.pop_front();
  for (int i = 0; i < GetCount(); ++i)
    queue[static_cast<std::size_t>(i)]->SetWaypoint(PointAt(i));
  return head;
}

void QueueCoordinator::Enque(Character& newCharacter) {
  queue.push_back(&newCharacter);
  // The soldier is already counted here, so with two ahead of it the index is 3 - 1 = 2, the point
  // GetEntryWaypoint gave just before.
  newCharacter.SetWaypoint(PointAt(GetCount() - 1));
}

Waypoint* QueueCoordinator::GetEntryWaypoint() const {
  return PointAt(GetCount());
}

bool QueueCoordinator::Contains(const Character& character) const {
  return std::find(queue.begin(), queue.end(), &character) != queue.end();
}

bool QueueCoordinator::Contains(const Waypoint* waypoint) const {
  return std::find(queuePoints.begin(), queuePoints.end(), waypoint) != queuePoints.end();
}

QueuePoint* QueueCoordinator::PointAt(int i) const {
  if (queuePoints.empty()) return nullptr;
  // Caps the upper end alone, so i must not be negative; with 4 points, i = 6 gives point 3.
  return queuePoints[static_cast<std::size_t>(std::min(i, static_cast<int>(queuePoints.size()) - 1))];
}

}  // namespace garrison
