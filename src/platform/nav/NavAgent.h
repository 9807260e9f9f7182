#pragma once
// A walker on the scene's navigation mesh, one per soldier. It follows the
// path it is given; it has arrived when it stands at the end of that path,
// and then has no path any more.
//
// The agent takes part in the scene's NavWorld only while it is enabled,
// active, has a path and is not stopped. Disabling it drops its path.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/nav/NavMeshPath.h"

namespace garrison {

class NavSystem;

class NavAgent : public ComponentT<NavAgent> {
 public:
  NavAgent() = default;
  NavAgent(const NavAgent& other);
  ~NavAgent() override;

  float speed() const { return speed_; }  // metres per second
  void SetSpeed(float metresPerSecond);
  int areaMask() const { return areaMask_; }
  void SetAreaMask(int mask) { areaMask_ = mask; }
  bool isStopped() const { return isStopped_; }
  // A stopped agent keeps its path and stands still until it is started again.
  void SetStopped(bool stopped);

  bool hasPath() const { return hasPath_; }
  // A destination asked for with SetDestination is still being planned.
  bool pathPending() const { return pending_; }
  // Enabled, active, and in a scene whose navigation has a mesh.
  bool isOnNavMesh() const;

  // Follows a copy of `path`. A path that was not found leaves the agent
  // with no path. False, with nothing changed, for an agent that is not
  // active and enabled.
  bool SetPath(const NavMeshPath& path);
  // Plans a path to `target` within the next frames (pathPending until then).
  bool SetDestination(const Vector3& target);
  void ResetPath();
  // A path from where the agent stands to `target` over its areas.
  bool CalculatePath(const Vector3& target, NavMeshPath& path);

  const NavMeshPath& path() const { return path_; }
  // End of the current path; the agent's position when it has none.
  Vector3 destination() const;
  // Metres still to walk; 0 with no path.
  float remainingDistance() const { return hasPath_ ? remainingDistance_ : 0.0f; }
  Vector3 velocity() const { return velocity_; }

  float angularSpeed() const { return angularSpeed_; }          // degrees per second
  float acceleration() const { return acceleration_; }          // metres per second squared
  float stoppingDistance() const { return stoppingDistance_; }  // metres
  float radius() const { return radius_; }                      // metres
  float height() const { return height_; }                      // metres

  template <class V>
  void Fields(V& v) {
    v("speed", speed_);
    v("angularSpeed", angularSpeed_);
    v("acceleration", acceleration_);
    v("stoppingDistance", stoppingDistance_);
    v("radius", radius_);
    v("height", height_);
    v("areaMask", areaMask_);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavWorld;
  friend class NavSystem;

  NavSystem* System();
  // Joins or leaves the world so that the agent moves exactly when it should.
  void Refresh();
  void ClearPath();
  // Plans again from here to the end of the path.
  void Replan();
  // Called by the NavSystem when it goes away.
  void Unbind();

  float speed_ = 3.5f;
  float angularSpeed_ = 360.0f;
  float acceleration_ = 8.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.3f;
  float height_ = 2.0f;
  int areaMask_ = -1;

  bool isStopped_ = false;
  bool hasPath_ = false;
  bool pending_ = false;
  Vector3 pendingTarget_{0.0f};
  NavMeshPath path_;
  float remainingDistance_ = 0.0f;
  Vector3 velocity_{0.0f};
  Vector3 placed_{0.0f};
  // The flat velocity last turned toward, whether it is fast enough to
  // turn toward, and the rotation that faces it.
  Vector3 headingOf_{0.0f};
  bool turns_ = false;
  Quaternion heading_{1.0f, 0.0f, 0.0f, 0.0f};
  NavSystem* system_ = nullptr;
  int slot_ = -1;
};

}  // namespace garrison
