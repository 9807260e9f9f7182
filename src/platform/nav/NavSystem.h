#pragma once
// The navigation of one scene: its mesh and the world that moves its
// agents. Every scene that has walkers gets one, made and built from the
// scene's NavWalkableArea and NavObstacle boxes the first time it is asked
// for (or placed in the scene, or given a world by a test). It steps its
// world once a frame, after every Update.

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/nav/NavWorld.h"

namespace garrison {

class NavAgent;
class Scene;

class NavSystem : public ComponentT<NavSystem> {
 public:
  static constexpr bool kStepsInWarmUp = true;

  // Builds the scene's own world when it wakes.
  NavSystem();
  explicit NavSystem(std::unique_ptr<NavWorld> world);
  // A copy builds a world of its own.
  NavSystem(const NavSystem& other);
  ~NavSystem() override;

  // The scene's navigation, made on first use.
  static NavSystem* Of(Scene& scene);

  // Null when the scene has no walkable ground.
  NavWorld* world() const { return world_.get(); }
  bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) const;

  // A system placed in a scene keeps its built mesh beside the content,
  // so the next start loads it instead of building it; one made on demand
  // does not.
  bool cacheMesh = true;
  // Destinations asked for with NavAgent::SetDestination are planned at
  // most this many a frame, oldest first.
  int pathsPerFrame = 32;
  // A long frame is stepped in pieces of at most this many scaled seconds.
  float maxStep = 0.25f;

  template <class V>
  void Fields(V& v) {
    v("cacheMesh", cacheMesh);
    v("pathsPerFrame", pathsPerFrame);
    v("maxStep", maxStep);
  }

  void Awake() override { EnsureBuilt(); }
  void LateUpdate() override;
  void OnDestroy() override;

  // Plans the pending destinations and moves the agents by `dt` seconds.
  void Step(float dt);

 private:
  friend class NavAgent;

  void EnsureBuilt();
  void Bind(NavAgent* agent);
  void Unbind(NavAgent* agent);
  void QueuePath(NavAgent* agent);
  void DropPath(NavAgent* agent);
  void PlanPending();
  void ReleaseAgents();

  std::unique_ptr<NavWorld> world_;
  bool built_ = false;
  std::vector<NavAgent*> agents_;
  std::vector<NavAgent*> pending_;
};

}  // namespace garrison
