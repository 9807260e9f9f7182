#pragma once
// A soldier. It walks on its navigation agent from waypoint to waypoint,
// and six states say what it is doing: walking to a place, walking up a
// queue, standing in a queue, walking into a training path, busy, or just
// finished. Soldiers never choose where to go: the coordinator routes them,
// queues and areas pull them in and time them. Soldiers are pooled: an
// inactive soldier is free.
//
// Sections: fields · routing (waypoint, place, exit) · states · display and
// pay · the per-frame step.

#include <string>
#include <vector>

#include "economy/MoneyUnit.h"
#include "platform/Animator.h"
#include "platform/Math.h"
#include "platform/Notification.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/ui/Image.h"
#include "world/CharacterFinishedScenarioState.h"
#include "world/CharacterIdleState.h"
#include "world/CharacterInScenarioState.h"
#include "world/CharacterOccupiedState.h"
#include "world/CharacterProgress.h"
#include "world/CharacterWalkingInQueueState.h"
#include "world/CharacterWalkingState.h"
#include "world/MovableAgent.h"

namespace garrison {

class Playable;
class Waypoint;

class Character : public ComponentT<Character, MovableAgent> {
 public:
  static constexpr bool kStepsInWarmUp = true;

  static constexpr const char* stadingAnimationName = "_IdleStandingWithoutRifle";
  // Walking speed with no upgrade, metres per second.
  static constexpr float kBaseWalkingSpeed = 2.0f;

  // --- fields ----------------------------------------------------------------
  std::string walkingAnimationName = "_WalkingWithoutRifle";
  int pathIndex = 0;  // the training or seat path an area gave for this spell
  CharacterProgress* progress = nullptr;
  GameObject* backGroundprogressImage = nullptr;  // shown while busy
  Image* progressImage = nullptr;                 // fill [0..1]: training progress
  std::vector<int> visitedScenarios;              // areas sent to on this trip
  bool isGraduation = false;
  float ellapsedTime = 0.0f;  // scaled seconds of the current busy spell

  CharacterWalkingState WalkingState;
  CharacterIdleState IdleState;
  CharacterWalkingInQueueState WalkingInQueueState;
  CharacterInScenarioState InScenarioState;
  CharacterOccupiedState OccupiedState;
  CharacterFinishedScenarioState FinishedScenarioState;

  template <class V>
  void Fields(V& v) {
    MovableAgent::Fields(v);
    v("walkingAnimationName", walkingAnimationName);
    v("progress", progress);
    v("backGroundprogressImage", backGroundprogressImage);
    v("progressImage", progressImage);
  }

  Character() = default;
  // A copy carries the authored fields; its trip starts fresh.
  Character(const Character& other);

  // --- routing ---------------------------------------------------------------
  Playable* GetCurentScenario() const { return _currentScenario; }
  Waypoint* GetWaypoint() const { return _currentWaypoint; }
  // Hides the soldier for a hiding waypoint (shows it otherwise) and walks
  // there when its agent is enabled.
  void SetWaypoint(Waypoint* waypoint);
  void UpdateDestination(Waypoint* dest);
  void SetNextScenario(Playable* scenario);
  // Walks to an exit point, with no place to enter there.
  void SetExit(Waypoint* exitPoint);
  Vector3 destination() const { return _destination; }

  // --- states ------------------------------------------------------------------
  CharacterBaseState* CurrentState() const { return currentState; }
  void TransitionToState(CharacterBaseState& state);
  void InitFeilds();
  // True when the agent has no path pending and none left: the soldier
  // stands at its waypoint.
  bool CanStartScenario();

  // --- display and pay ---------------------------------------------------------
  void MadeMoney(const MoneyUnit& money);
  // What the wallet gained by a soldier's pay (training, rides, check-in,
  // graduation): the income the base makes by itself, apart from boosts,
  // offline earnings and rewards.
  static Event<const MoneyUnit&> onPaidToWallet;
  void ShowNoPlace();
  void ShowGraduation();
  float GetEllapsedTime() const { return ellapsedTime; }
  void UpdateProgress(float fill);
  void StartCountdown();
  // For the pool handing the soldier out again.
  void Reset();

  NavAgent* agent() const { return agent_; }

  // --- the per-frame step ------------------------------------------------------
  void Start() override;
  void Update() override;

 private:
  NavAgent* Agent();
  void Play(Animator::State state);
  void PlayIfNotIn(Animator::State state);
  // The numbers of the walking and standing states, looked up once.
  Animator::State WalkingAnimation();
  Animator::State StandingAnimation();
  // The agent has neither a pending path nor a path.
  bool Arrived();
  void StartWalking();
  void BackToPool();
  void TickBusy(float dt);

  Playable* _currentScenario = nullptr;
  Waypoint* _currentWaypoint = nullptr;
  Vector3 _destination{0.0f};
  NavAgent* agent_ = nullptr;
  CharacterBaseState* currentState = nullptr;
  NavMeshPath sss;
  Animator::State walkingState_ = -1;
  Animator::State standingState_ = -1;
};

}  // namespace garrison
