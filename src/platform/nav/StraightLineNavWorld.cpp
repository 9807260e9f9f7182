/*
 * Moves agents along their path corners at constant speed. Each agent's slot indexes the walker
 * list, and a freed slot is cleared and reused rather than erased, so the other agents' slots stay
 * valid. A step replans agents moved from outside, advances the walkers, and only then ends the
 * finished paths.
 */
#include "platform/nav/StraightLineNavWorld.h"

#include "platform/nav/NavAgent.h"

namespace garrison {

void StraightLineNavWorld::Join(NavAgent& agent) {
  int& slot = Slot(agent);
  if (slot < 0) {
    if (free_.empty()) {
      slot = static_cast<int>(walkers_.size());
      walkers_.emplace_back();
    } else {
      slot = free_.back();
      free_.pop_back();
    }
    ++moving_;
  }
  // Corner 0 is the path's start, so walking begins toward corner 1. An agent already moving keeps
  // its slot and is not counted twice.
  walkers_[static_cast<std::size_t>(slot)] = Walker{&agent, 1};
}

void StraightLineNavWorld::Leave(NavAgent& agent) {
  int& slot = Slot(agent);
  if (slot < 0) return;
  walkers_[static_cast<std::size_t>(slot)].agent = nullptr;
  free_.push_back(slot);
  slot = -1;
  --moving_;
}

bool StraightLineNavWorld::Advance(Walker& walker, float dt) {
  NavAgent& agent = *walker.agent;
  const std::vector<Vector3>& corners = agent.path().corners;
  Vector3 position = agent.transform()->position();
  float budget = agent.speed() * dt;
  Vector3 heading(0.0f);
  // One step may pass several corners: with a budget of 2 metres and a corner 0.5 away, 1.5 carry
  // on into the next segment.
  while (walker.corner < corners.size()) {
    const Vector3 toCorner = corners[walker.corner] - position;
    const float gap = glm::length(toCorner);
    // A zero gap keeps the previous heading and avoids dividing by zero.
    if (gap > 0.0f) heading = toCorner / gap;
    if (gap > budget) {
      position += heading * budget;
      break;
    }
    position = corners[walker.corner];
    budget -= gap;
    ++walker.corner;
  }
  float remaining = walker.corner < corners.size() ? math::Distance(position, corners[walker.corner]) : 0.0f;
  for (std::size_t i = walker.corner + 1; i < corners.size(); ++i) {
    remaining += math::Distance(corners[i - 1], corners[i]);
  }
  const bool arrived = walker.corner >= corners.size() || remaining <= agent.stoppingDistance();
  Place(agent, position, arrived ? Vector3(0.0f) : heading * agent.speed(), remaining, dt);
  return arrived;
}

void StraightLineNavWorld::Step(float dt) {
  ReplanMovedWalkers(walkers_);
  std::vector<NavAgent*> arrived;
  for (Walker& walker : walkers_) {
    if (walker.agent != nullptr && Advance(walker, dt)) arrived.push_back(walker.agent);
  }
  // Arrivals wait until the loop is over, because a Join that grew the walker list would
  // invalidate the loop's reference.
  for (NavAgent* agent : arrived) {
    Leave(*agent);
    Arrive(*agent);
  }
}

}  // namespace garrison
