/*
 * Finds or makes the navigation of a scene and drives it each frame. Live systems register
 * themselves in one shared list, which the lookup by scene searches. A frame first plans a limited
 * batch of waiting destinations, then steps the world, so a path planned now can be walked in the
 * same frame. Agents are held as plain pointers and must be unbound before they or the system go
 * away.
 */
#include "platform/nav/NavSystem.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/detour/DetourNavigation.h"
#include "platform/nav/NavAgent.h"

namespace garrison {
namespace {

std::vector<NavSystem*>& Systems() {
  static std::vector<NavSystem*> systems;
  return systems;
}

}  // namespace

NavSystem::NavSystem() {
  Systems().push_back(this);
}

NavSystem::NavSystem(std::unique_ptr<NavWorld> world) : world_(std::move(world)), built_(true) {
  Systems().push_back(this);
}

// The world, the built flag and the agent lists are left at their defaults, so the copy shares no
// walkers with the original.
NavSystem::NavSystem(const NavSystem& other)
    : ComponentT<NavSystem>(other),
      cacheMesh(other.cacheMesh),
      pathsPerFrame(other.pathsPerFrame),
      maxStep(other.maxStep) {
  Systems().push_back(this);
}

// After OnDestroy the lists are already empty and the release does nothing.
NavSystem::~NavSystem() {
  ReleaseAgents();
  std::erase(Systems(), this);
}

NavSystem* NavSystem::Of(Scene& scene) {
  for (NavSystem* system : Systems()) {
    // A system not yet attached to an object has no scene to compare, so the object is tested
    // first.
    if (system->gameObject() != nullptr && system->scene() == &scene && !system->destroyed()) {
      system->EnsureBuilt();
      return system;
    }
  }
  auto made = std::make_unique<NavSystem>();
  // Set before attaching, because Awake builds the world and reads this flag.
  made->cacheMesh = false;
  auto* system = static_cast<NavSystem*>(scene.CreateGameObject("NavSystem")->Attach(std::move(made)));
  system->EnsureBuilt();
  return system;
}

void NavSystem::EnsureBuilt() {
  if (built_) return;
  // Set before building, so a scene whose build gives null is not built again on every call.
  built_ = true;
  world_ = DetourNavigation::Build(*scene(), cacheMesh);
}

bool NavSystem::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                              NavMeshPath& path) const {
  if (world_ == nullptr) {
    path.ClearCorners();
    return false;
  }
  return world_->mesh().CalculatePath(source, target, areaMask, path);
}

void NavSystem::LateUpdate() {
  Step(Time::deltaTime);
}

void NavSystem::Step(float dt) {
  PlanPending();
  // Planning above still runs when time stands still; only movement needs a positive dt.
  if (world_ == nullptr || dt <= 0.0f) return;
  // With maxStep 0.25, a frame of 0.6 seconds runs as 0.25, 0.25 and about 0.1. A maxStep of zero
  // or less takes the frame whole.
  const float piece = maxStep > 0.0f ? maxStep : dt;
  for (float left = dt; left > 0.0f; left -= piece) {
    world_->Step(std::min(left, piece));
  }
}

void NavSystem::PlanPending() {
  const int count = std::min<int>(pathsPerFrame, static_cast<int>(pending_.size()));
  if (count <= 0) return;
  std::vector<NavAgent*> due(pending_.begin(), pending_.begin() + count);
  // The batch leaves the queue before any planning, so an agent queued again during the loop waits
  // for a later call. With a limit of 32 and 50 waiting, 18 stay queued.
  pending_.erase(pending_.begin(), pending_.begin() + count);
  NavMeshPath path;
  for (NavAgent* agent : due) {
    agent->pending_ = false;
    if (agent->CalculatePath(agent->pendingTarget_, path)) {
      agent->SetPath(path);
    } else {
      agent->ResetPath();
    }
  }
}

void NavSystem::OnDestroy() {
  // Agents go first, since unbinding a walking one needs the world to free its slot.
  ReleaseAgents();
  world_.reset();
}

void NavSystem::ReleaseAgents() {
  // The agents outlive their slots: each forgets the world before it goes.
  for (NavAgent* agent : agents_) {
    agent->Unbind();
  }
  agents_.clear();
  pending_.clear();
}

void NavSystem::Bind(NavAgent* agent) {
  agents_.push_back(agent);
}

void NavSystem::Unbind(NavAgent* agent) {
  if (agent->slot_ >= 0 && world_ != nullptr) world_->Leave(*agent);
  DropPath(agent);
  std::erase(agents_, agent);
}

void NavSystem::QueuePath(NavAgent* agent) {
  agent->pending_ = true;
  pending_.push_back(agent);
}

void NavSystem::DropPath(NavAgent* agent) {
  // The flag mirrors membership of the queue, which spares a search for agents that are not
  // waiting.
  if (!agent->pending_) return;
  agent->pending_ = false;
  std::erase(pending_, agent);
}

}  // namespace garrison
