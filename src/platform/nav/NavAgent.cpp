/*
 * Keeps one walker's path and decides when the scene's NavWorld moves it. OnEnable binds the agent
 * to the NavSystem; SetPath takes a path at once, while SetDestination queues a request for one.
 * Refresh then joins or leaves the world to match the path, the stop flag and the enabled state,
 * and slot_ is 0 or more while the agent is joined. The NavWorld functions at the end are how the
 * world writes position, velocity and arrival back into the agent's private fields.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWorld.h"

namespace garrison {

// Copies the settings only. Path, stop flag, system and slot start at their defaults, so the copy
// does not claim the original's place in the world and binds itself in OnEnable.
NavAgent::NavAgent(const NavAgent& other)
    : ComponentT<NavAgent>(other),
      speed_(other.speed_),
      angularSpeed_(other.angularSpeed_),
      acceleration_(other.acceleration_),
      stoppingDistance_(other.stoppingDistance_),
      radius_(other.radius_),
      height_(other.height_),
      areaMask_(other.areaMask_) {}

NavAgent::~NavAgent() {
  // OnDestroy clears system_, so this unbinds only an agent that was still bound.
  if (system_ != nullptr) system_->Unbind(this);
}

NavSystem* NavAgent::System() {
  if (system_ != nullptr) return system_;
  // Looked up but not stored, since a stored system means the agent is bound. This lets
  // CalculatePath work before the first OnEnable.
  return NavSystem::Of(*scene());
}

bool NavAgent::isOnNavMesh() const {
  return isActiveAndEnabled() && system_ != nullptr && system_->world() != nullptr;
}

void NavAgent::SetSpeed(float metresPerSecond) {
  speed_ = metresPerSecond;
  if (slot_ >= 0) system_->world()->Retune(*this);
}

void NavAgent::SetStopped(bool stopped) {
  if (isStopped_ == stopped) return;
  isStopped_ = stopped;
  if (stopped) velocity_ = Vector3(0.0f);
  if (!stopped && hasPath_ && slot_ < 0) {
    // Planned again from here: the old path started where the agent stopped
    // being moved, which may no longer be where it stands.
    Replan();
    return;
  }
  Refresh();
}

bool NavAgent::SetPath(const NavMeshPath& path) {
  if (!isOnNavMesh()) return false;
  // The path given here replaces whatever an earlier SetDestination was waiting for.
  if (pending_) system_->DropPath(this);
  if (!path.found() || path.corners.empty()) {
    ResetPath();
    return false;
  }
  path_.status = path.status;
  path_.corners.assign(path.corners.begin(), path.corners.end());
  path_.polygons.assign(path.polygons.begin(), path.polygons.end());
  hasPath_ = true;
  remainingDistance_ = path_.Length();
  placed_ = transform()->position();
  // Refresh does nothing for an agent that is already joined, so the new path has to be handed
  // over by calling Join directly.
  if (slot_ >= 0) {
    system_->world()->Join(*this);
  } else {
    Refresh();
  }
  return true;
}

bool NavAgent::SetDestination(const Vector3& target) {
  if (!isOnNavMesh()) return false;
  pendingTarget_ = target;
  // A second call while a request is pending changes only the target. True means the request was
  // taken, not that a path exists.
  if (!pending_) system_->QueuePath(this);
  return true;
}

void NavAgent::ResetPath() {
  if (pending_ && system_ != nullptr) system_->DropPath(this);
  ClearPath();
  Refresh();
}

// Leaves slot_ alone, so callers must either call Refresh afterwards or have set slot_ to -1
// first, as Unbind and Arrive do.
void NavAgent::ClearPath() {
  hasPath_ = false;
  path_.ClearCorners();
  remainingDistance_ = 0.0f;
  velocity_ = Vector3(0.0f);
}

bool NavAgent::CalculatePath(const Vector3& target, NavMeshPath& path) {
  NavSystem* system = System();
  if (system == nullptr) {
    path.ClearCorners();
    return false;
  }
  return system->CalculatePath(transform()->position(), target, areaMask_, path);
}

Vector3 NavAgent::destination() const {
  // While a new destination is pending, an agent with a path still reports the end of that path.
  if (hasPath_ && !path_.corners.empty()) return path_.corners.back();
  return pending_ ? pendingTarget_ : transform()->position();
}

// Acts only when the wanted state and slot_ disagree, so repeated calls change nothing.
void NavAgent::Refresh() {
  NavWorld* world = system_ != nullptr ? system_->world() : nullptr;
  const bool moves = world != nullptr && isActiveAndEnabled() && hasPath_ && !isStopped_;
  if (moves && slot_ < 0) {
    world->Join(*this);
  } else if (!moves && slot_ >= 0) {
    world->Leave(*this);
    velocity_ = Vector3(0.0f);
  }
}

void NavAgent::OnEnable() {
  if (system_ == nullptr) {
    system_ = NavSystem::Of(*scene());
    if (system_ != nullptr) system_->Bind(this);
  }
  placed_ = transform()->position();
}

void NavAgent::OnDisable() {
  if (pending_ && system_ != nullptr) system_->DropPath(this);
  // With hasPath_ cleared first, Refresh takes the agent out of the world whatever
  // isActiveAndEnabled reports at this point.
  ClearPath();
  Refresh();
}

void NavAgent::OnDestroy() {
  if (system_ != nullptr) system_->Unbind(this);
  system_ = nullptr;
}

void NavAgent::Replan() {
  // Taken before SetPath or ResetPath changes path_, which it is read from.
  const Vector3 end = destination();
  NavMeshPath path;
  if (CalculatePath(end, path) && SetPath(path)) return;
  ResetPath();
}

void NavAgent::Unbind() {
  system_ = nullptr;
  slot_ = -1;
  pending_ = false;
  ClearPath();
}

// --- the backends' side ------------------------------------------------------

int& NavWorld::Slot(NavAgent& agent) {
  return agent.slot_;
}

int NavWorld::Slot(const NavAgent& agent) {
  return agent.slot_;
}

void NavWorld::Place(NavAgent& agent, const Vector3& position, const Vector3& velocity,
                     float remainingDistance, float dt) {
  Transform* transform = agent.transform();
  // Read before the move, while the world placement is still worked out.
  const Quaternion from = transform->rotation();
  if (transform->position() != position) transform->SetPosition(position);
  // A root object stands exactly where it is put; under a parent the round
  // trip through the parent's space may round.
  agent.placed_ = transform->parent() == nullptr ? position : transform->position();
  agent.velocity_ = velocity;
  agent.remainingDistance_ = remainingDistance;
  // Which way a walker faces is only ever seen.
  if (Application::isBatchMode) return;
  // Most walkers keep their velocity from one frame to the next: the
  // rotation they turn toward is worked out once per velocity.
  const Vector3 flat(velocity.x, 0.0f, velocity.z);
  // The defaults agree with each other: a zero velocity and turns_ false, so an agent that has not
  // moved skips this block.
  if (flat != agent.headingOf_) {
    agent.headingOf_ = flat;
    const float flatSpeed = glm::length(flat);
    // Below 0.05 the walker keeps its facing, and the division by flatSpeed never meets zero.
    agent.turns_ = flatSpeed >= 0.05f;
    if (agent.turns_) agent.heading_ = math::FlatLookRotation(flat / flatSpeed);
  }
  if (!agent.turns_ || agent.angularSpeed_ <= 0.0f) return;
  const Quaternion& to = agent.heading_;
  // A quaternion and its negative are the same rotation, hence abs; min keeps rounding from
  // pushing acos out of its range.
  const float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
  if (cosHalf >= 1.0f - 1e-7f) return;  // already facing its way
  const float angle = glm::degrees(2.0f * std::acos(cosHalf));
  const float step = agent.angularSpeed_ * dt;
  // At 360 degrees per second and a dt of 1/60 the step is 6 degrees: a 90 degree turn advances by
  // 6/90 of the way, and one of 5 degrees is finished at once.
  transform->SetRotation(angle <= step ? to : glm::slerp(from, to, step / angle));
}

void NavWorld::Arrive(NavAgent& agent) {
  // Cleared without a call to Leave; the next SetPath then joins afresh through Refresh.
  agent.slot_ = -1;
  agent.ClearPath();
}

bool NavWorld::MovedElsewhere(const NavAgent& agent) {
  const Vector3 now = agent.transform()->position();
  const Vector3 d = now - agent.placed_;
  // Compares squared metres, so the limit is 1 mm: a 0.5 mm shift is ignored and a 2 mm one
  // counts.
  return glm::dot(d, d) > 1e-6f;
}

void NavWorld::Replan(NavAgent& agent) {
  // May call back into the world: for a joined agent a found path leads to Join, a failed one to
  // Leave.
  agent.Replan();
}

}  // namespace garrison
