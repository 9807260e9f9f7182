/*
 * Samples each soldier's walk at most once per game second, keeps its best remaining distance in
 * the Walk at the same index, and counts a spell once when that distance stops shrinking for too
 * long.
 */
#include "world/StuckSoldierWatch.h"

#include <limits>

#include "platform/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "world/Character.h"

namespace garrison {

void StuckSoldierWatch::Watch(double gameSeconds, const std::vector<GameObject*>& soldiers) {
  if (gameSeconds < nextLook_) return;
  nextLook_ = gameSeconds + kLookEvery;
  // New entries start with moving false, so a soldier's first look opens a new walk.
  walks_.resize(soldiers.size());
  for (std::size_t i = 0; i < soldiers.size(); ++i) {
    const Character* soldier = soldiers[i] != nullptr ? soldiers[i]->GetComponent<Character>() : nullptr;
    const NavAgent* agent = soldier != nullptr ? soldier->agent() : nullptr;
    if (agent == nullptr || !agent->isActiveAndEnabled()) {
      walks_[i].moving = false;
      continue;
    }
    Look(*agent, walks_[i], gameSeconds);
  }
}

void StuckSoldierWatch::Look(const NavAgent& agent, Walk& walk, double now) {
  const bool moving = (agent.hasPath() || agent.pathPending()) && !agent.isStopped();
  if (!moving) {
    walk.moving = false;
    return;
  }
  // A waiting path has no distance yet: it counts as no closer.
  const float left = agent.hasPath() ? agent.remainingDistance() : std::numeric_limits<float>::max();
  const Vector3 destination = agent.destination();
  const bool newWalk = !walk.moving || math::Distance(destination, walk.destination) > kProgress;
  // The closest distance moves only on a gain above kProgress, so slow steps add up: after 10.00,
  // 9.98 and 9.96, a look at 9.94 is 0.06 closer and restarts the clock.
  if (newWalk || left < walk.closest - kProgress) {
    walk.moving = true;
    walk.counted = false;
    walk.destination = destination;
    walk.closest = left;
    walk.since = now;
    return;
  }
  if (now - walk.since > kStuckSeconds && !walk.counted) {
    walk.counted = true;
    ++stuck_;
  }
}

}  // namespace garrison
