/*
 * Turns a progress value into a place on a chain of waypoints and applies it to an agent. Setup
 * collects the chain and has CountPercentages give the waypoints cumulative marks; Find then
 * locates the stretch between two marks that holds a progress, and the queries and MoveAgent work
 * from its result. The marks date from Setup, while positions and angles are read afresh at each
 * query. Which gun an agent shows is remembered on the agent itself.
 */
#include "world/PathCoordinator.h"

#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Time.h"
#include "world/MovableAgent.h"
#include "world/PatrolAgent.h"

namespace garrison {

void PathCoordinator::Setup() {
  waypoints.clear();
  GameObject* holder = wayPointsHolder;
  if (holder == nullptr) {
    // As the editor's guide lines do for a path whose holder was never set.
    Transform* fallback = transform()->Find("WaypointsHolder");
    holder = fallback != nullptr ? fallback->gameObject() : nullptr;
  }
  if (holder != nullptr) {
    for (Transform* child : holder->transform()->children()) {
      if (auto* waypoint = child->gameObject()->GetComponent<Waypoint>()) {
        waypoints.push_back(waypoint);
      } else {
        Log::Error("Path \"" + gameObject()->name + "\": child \"" + child->gameObject()->name +
                   "\" has no Waypoint and is left out");
      }
    }
  }
  if (waypoints.empty()) {
    Log::Error("Path \"" + gameObject()->name + "\" has no waypoints");
    In = Out = nullptr;
    return;
  }
  In = waypoints.front();
  Out = waypoints.back();
  // Hides the linked agent's guns and indexes them by name before the first MoveAgent looks one
  // up.
  if (linkedAgent != nullptr) linkedAgent->Setup();
  CountPercentages();
}

void PathCoordinator::CountPercentages() {
  const std::size_t n = waypoints.size();
  auto length = [this](std::size_t k) {
    return math::Distance(waypoints[k - 1]->position(), waypoints[k]->position());
  };
  float remaining = 1.0f;
  float totalLength = 0.0f;
  int automatic = 0;
  for (std::size_t k = 1; k < n; ++k) {
    if (waypoints[k]->pathPercentage > 0.0f) {
      remaining -= waypoints[k]->pathPercentage;
    } else {
      totalLength += length(k);
      ++automatic;
    }
  }
  float cumulative = 0.0f;
  for (std::size_t k = 1; k < n; ++k) {
    float share = waypoints[k]->pathPercentage;
    if (share <= 0.0f) {
      // Automatic stretches of no length at all share what is left evenly.
      share = totalLength > 0.0f ? remaining * (length(k) / totalLength)
                                 : remaining / static_cast<float>(automatic);
    }
    cumulative += share;
    waypoints[k]->percentage = cumulative;
  }
}

PathCoordinator::Stretch PathCoordinator::Find(float p) const {
  for (std::size_t k = 0; k + 1 < waypoints.size(); ++k) {
    const Waypoint& a = *waypoints[k];
    const Waypoint& b = *waypoints[k + 1];
    // Half-open, so a progress exactly on a mark belongs to the stretch after it, and one at the
    // last mark falls through to the past-the-end result. A stretch of zero width can't match,
    // which keeps the division below from dividing by zero. With marks 0.5 and 0.875, p = 0.6875
    // gives t = 0.1875 / 0.375 = 0.5.
    if (a.percentage <= p && p < b.percentage) {
      float t = (p - a.percentage) / (b.percentage - a.percentage);
      if (b.isBezierTransform) t = b.transformCurve.Evaluate(t);
      return {static_cast<int>(k), t};
    }
  }
  return {};
}

Vector3 PathCoordinator::GetCurrentPosition(float percentage) const {
  const Stretch s = Find(percentage);
  if (s.from < 0) return Out != nullptr ? Out->position() : transform()->position();
  const Vector3 a = waypoints[static_cast<std::size_t>(s.from)]->position();
  const Vector3 b = waypoints[static_cast<std::size_t>(s.from) + 1]->position();
  return a + (b - a) * s.t;
}

Vector3 PathCoordinator::GetCurrentEulerAngles(float percentage) const {
  const Stretch s = Find(percentage);
  if (s.from < 0) return Out != nullptr ? Out->eulerAngles() : transform()->eulerAngles();
  const Vector3 a = waypoints[static_cast<std::size_t>(s.from)]->eulerAngles();
  const Vector3 b = waypoints[static_cast<std::size_t>(s.from) + 1]->eulerAngles();
  // Plain interpolation of each angle: from 350 to 10 degrees, t = 0.5 gives 180, not 0, so the
  // authored values decide the way round.
  return a + (b - a) * s.t;
}

Waypoint* PathCoordinator::GetCurrentWaypoint(float percentage) const {
  const Stretch s = Find(percentage);
  return s.from < 0 ? Out : waypoints[static_cast<std::size_t>(s.from)];
}

Waypoint* PathCoordinator::GetNextWaypoint(float percentage) const {
  const Stretch s = Find(percentage);
  return s.from < 0 ? Out : waypoints[static_cast<std::size_t>(s.from) + 1];
}

std::string PathCoordinator::GetCurrentAnimation(float percentage) const {
  const Stretch s = Find(percentage);
  return s.from < 0 ? std::string(kEndAnimation)
                    : waypoints[static_cast<std::size_t>(s.from)]->animationState;
}

void PathCoordinator::MakeAvailable() {
  if (availableObject != nullptr && !availableObject->activeSelf()) availableObject->SetActive(true);
}

void PathCoordinator::HideAvailable() {
  if (availableObject != nullptr && availableObject->activeSelf()) availableObject->SetActive(false);
}

void PathCoordinator::HideOldGun(MovableAgent& agent) const {
  if (const auto it = agent.gunsDict.find(agent.oldGun);
      it != agent.gunsDict.end() && it->second != nullptr) {
    GameObject* gun = it->second;
    gun->SetActive(false);
    if (Transform* effect = gun->transform()->GetChild(0)) {
      if (auto* particles = effect->gameObject()->GetComponent<ParticleSystem>()) particles->Stop();
    }
  }
  agent.oldGun.clear();
}

void PathCoordinator::MoveAgent(MovableAgent& movingAgent, float progress) {
  if (waypoints.empty()) return;
  Transform* body = movingAgent.transform();
  const Stretch s = Find(progress);
  // Past the end both offsets give Out, so `next` below still has a waypoint to read.
  const auto at = [this, &s](int offset) {
    return s.from < 0 ? Out : waypoints[static_cast<std::size_t>(s.from + offset)];
  };
  body->SetPosition(GetCurrentPosition(progress));

  static const Animator::State kEndState = Animator::StateId(kEndAnimation);
  const std::string_view name = s.from < 0 ? std::string_view(kEndAnimation) : at(0)->animationState;
  const Animator::State state = s.from < 0 ? kEndState : at(0)->AnimationStateId();
  Animator* animator = movingAgent.EnsureAnimator();
  // Play and the gun switch happen on a change of state, not each frame, so neither the animation
  // nor the gun's particles restart while the state lasts. An empty animationState plays nothing
  // and just puts the gun away.
  if (animator != nullptr && !animator->IsInState(state)) {
    if (!name.empty()) {
      animator->Play(state);
      if (!movingAgent.oldGun.empty() && movingAgent.oldGun != name) HideOldGun(movingAgent);
      if (const auto it = movingAgent.gunsDict.find(name);
          it != movingAgent.gunsDict.end() && it->second != nullptr && !it->second->activeSelf()) {
        GameObject* gun = it->second;
        gun->SetActive(true);
        movingAgent.oldGun.assign(name);
        if (Transform* effect = gun->transform()->GetChild(0)) {
          if (auto* particles = effect->gameObject()->GetComponent<ParticleSystem>()) {
            particles->Stop();
            particles->Play();
          }
        }
      }
    } else if (!movingAgent.oldGun.empty()) {
      HideOldGun(movingAgent);
    }
  }

  const Waypoint& next = *at(1);
  // Which way a soldier faces is only ever seen.
  if (!Application::isBatchMode) {
    if (next.faceWaypointForward) {
      if (next.isBezierRotation) {
        body->SetEulerAngles(GetCurrentEulerAngles(progress));
      } else {
        // Closes a fraction of the remaining angle per frame: with deltaTime 0.02 and speed 5, a
        // gap of 90 degrees shrinks by 9. The clamp stops a long frame from overshooting.
        const Vector3 a = body->eulerAngles();
        body->SetEulerAngles(a + (next.eulerAngles() - a) *
                                     math::Clamp01(Time::deltaTime * next.faceWaypointSpeed));
      }
    } else {
      body->LookAt(next.position());
    }
  }

  // The flag is read from the waypoint ahead, so it covers the stretch leading to it.
  if (next.makeInvisible) {
    movingAgent.SetVisualPartsActive(false);
  } else if (!movingAgent.VisualPartsShown()) {
    movingAgent.SetVisualPartsActive(true);
  }
}

}  // namespace garrison
