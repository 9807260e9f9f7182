/*
 * Steps a pooled soldier through its states and moves it with a navigation agent. Routing calls
 * store a destination and plan a path; TransitionToState switches the state and does its entry
 * work; Update checks each frame whether the agent has arrived and moves on from there. Walking
 * leads into a queue, a queue alternates between walking and standing, and the way into a training
 * path ends in a timed busy spell. In the finished state the router picks where the soldier goes
 * next.
 */
#include "world/Character.h"

#include "economy/BigUpgradeFactors.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/nav/NavSystem.h"
#include "world/CharacterRouter.h"
#include "world/Playable.h"
#include "world/TrainingBoost.h"
#include "world/Waypoint.h"

namespace garrison {

Character::Character(const Character& other)
    : ComponentT<Character, MovableAgent>(other),
      walkingAnimationName(other.walkingAnimationName),
      progress(other.progress),
      backGroundprogressImage(other.backGroundprogressImage),
      progressImage(other.progressImage) {
  // Only what the template authors; the copy looks up its own animator.
  animator = other.animator;
  guns = other.guns;
  // Emptied so that the copy holds no gun data of the template; Start calls BuildGunsDict for the
  // copy.
  oldGun.clear();
  gunsDict.clear();
}

// --- routing -----------------------------------------------------------------

void Character::SetWaypoint(Waypoint* waypoint) {
  if (waypoint == nullptr) {
    Log::Error("Soldier \"" + gameObject()->name + "\" was sent to no waypoint; it stays on its way");
    return;
  }
  _currentWaypoint = waypoint;
  if (waypoint->makeInvisible) {
    gameObject()->SetActive(false);
  } else if (!gameObject()->activeSelf()) {
    gameObject()->SetActive(true);
  }
  UpdateDestination(waypoint);
}

void Character::UpdateDestination(Waypoint* dest) {
  // Stored even while the agent is disabled: StartWalking plans its path from this value once the
  // agent is switched on again.
  _destination = dest->position();
  NavAgent* navigation = Agent();
  if (navigation == nullptr || !navigation->enabled()) return;
  navigation->CalculatePath(_destination, sss);
  navigation->SetPath(sss);
}

void Character::SetNextScenario(Playable* scenario) {
  if (scenario == nullptr) {
    Log::Error("Soldier \"" + gameObject()->name + "\" was sent to no place; it stays on its way");
    return;
  }
  _currentScenario = scenario;
  SetWaypoint(scenario->GetEntryWaypoint());
}

void Character::SetExit(Waypoint* exitPoint) {
  // On arrival in the walking state, Update takes the missing place as the end of the trip and
  // returns the soldier to the pool.
  _currentScenario = nullptr;
  SetWaypoint(exitPoint);
}

// --- states ------------------------------------------------------------------

void Character::InitFeilds() {
  FindAnimator();
  agent_ = GetComponent<NavAgent>();
}

NavAgent* Character::Agent() {
  if (agent_ == nullptr) agent_ = GetComponent<NavAgent>();
  return agent_;
}

Animator::State Character::WalkingAnimation() {
  // A negative number means not looked up yet. Once found, the number is kept, so changing
  // walkingAnimationName later has no effect.
  if (walkingState_ < 0) walkingState_ = Animator::StateId(walkingAnimationName);
  return walkingState_;
}

Animator::State Character::StandingAnimation() {
  if (standingState_ < 0) standingState_ = Animator::StateId(stadingAnimationName);
  return standingState_;
}

void Character::Play(Animator::State state) {
  if (animator == nullptr) InitFeilds();
  if (animator != nullptr) animator->Play(state);
}

void Character::PlayIfNotIn(Animator::State state) {
  if (animator == nullptr) InitFeilds();
  if (animator != nullptr && !animator->IsInState(state)) animator->Play(state);
}

bool Character::Arrived() {
  const NavAgent* navigation = Agent();
  // Without an agent the soldier counts as arrived, so its states still move on instead of waiting
  // for a walk that cannot happen.
  return navigation == nullptr || (!navigation->pathPending() && !navigation->hasPath());
}

bool Character::CanStartScenario() {
  return Arrived();
}

void Character::TransitionToState(CharacterBaseState& state) {
  currentState = &state;
  // If EnterState itself switches the state, the branches below act on the state that is current
  // by then, not on the argument.
  state.EnterState(*this);
  if (currentState == &WalkingState) {
    Play(WalkingAnimation());
    StartWalking();
  } else if (currentState == &InScenarioState || currentState == &WalkingInQueueState) {
    Play(WalkingAnimation());
  } else if (currentState == &IdleState) {
    Play(StandingAnimation());
  } else if (currentState == &FinishedScenarioState) {
    // The coordinator routes the soldier and transitions it again in here.
    if (CharacterRouter* router = CharacterRouter::Instance()) router->CharacterFinished(*this);
    // Runs after the router's nested transition has returned, so walking is the last animation
    // requested, whichever state was chosen.
    Play(WalkingAnimation());
    if (progressImage != nullptr) progressImage->SetFillAmount(0.0f);
  } else if (currentState == &OccupiedState) {
    // StartWalking returns early for an enabled agent, so switching it off here is what makes the
    // next walk plan a new path and pick up the current speed upgrade.
    if (NavAgent* navigation = Agent()) navigation->SetEnabled(false);
    Play(WalkingAnimation());
  }
}

// Back from a busy spell the agent is disabled: it starts again here with a
// fresh path and the walking speed. An agent that never stopped keeps both.
void Character::StartWalking() {
  NavAgent* navigation = Agent();
  if (navigation == nullptr || navigation->enabled()) return;
  navigation->SetEnabled(enabled());
  navigation->SetStopped(false);
  if (navigation->CalculatePath(_destination, sss)) {
    navigation->SetPath(sss);
    const int m = BigUpgradeFactors::MultiplierFor(BigUpgradeType::HumanoidSpeed);
    // The upgrade is a percentage on top of the base: 50 gives (0.5 + 1) * 2 = 3 metres per
    // second.
    navigation->SetSpeed((static_cast<float>(m) / 100.0f + 1.0f) * kBaseWalkingSpeed);
    return;
  }
  // An inactive soldier is free, so one without a path goes back to the pool instead of standing
  // on the base for good.
  gameObject()->SetActive(false);
  visitedScenarios = {};
  Log::Error("Could find path in + " +
             (_currentScenario != nullptr ? _currentScenario->ToString() : std::string()));
}

void Character::BackToPool() {
  gameObject()->SetActive(false);
  visitedScenarios = {};
}

// --- display and pay ---------------------------------------------------------

Event<const MoneyUnit&> Character::onPaidToWallet;

void Character::MadeMoney(const MoneyUnit& money) {
  // Comes before the warm-up check, so hidden parts reappear even when no money is paid.
  if (!VisualPartsShown()) SetVisualPartsActive(true);
  // A base warming up plays the time the offline earnings already paid.
  if (const Scene* here = scene(); here != nullptr && here->warmingUp()) return;
  if (MoneyManager* wallet = MoneyManager::Instance()) {
    // The event carries what the wallet really grew by, read around Earned, not the sum passed in;
    // without growth nothing is raised.
    const MoneyUnit before = wallet->money;
    wallet->Earned(money);
    if (wallet->money > before) onPaidToWallet.Raise(wallet->money - before);
  }
  if (progress != nullptr) progress->MadeMoney(money);
}

void Character::ShowNoPlace() {
  if (progress != nullptr) progress->ShowNoPlaceEmodji();
}

void Character::ShowGraduation() {
  if (progress != nullptr) progress->ShowGraduationEmodji();
}

void Character::UpdateProgress(float fill) {
  if (progressImage != nullptr) progressImage->SetFillAmount(fill);
}

void Character::StartCountdown() {
  ellapsedTime = 0.0f;
  // Update hides this image again in the first frame that finds the soldier no longer busy.
  if (backGroundprogressImage != nullptr) backGroundprogressImage->SetActive(true);
}

void Character::Reset() {
  if (progress != nullptr) progress->Reset();
  isGraduation = false;
}

// --- the per-frame step --------------------------------------------------------

void Character::Start() {
  InitFeilds();
  const NavSystem* navigation = agent_ != nullptr ? NavSystem::Of(*scene()) : nullptr;
  if (navigation == nullptr || navigation->world() == nullptr) Log::Error("Navigation mesh is empty");
  BuildGunsDict();
}

void Character::TickBusy(float dt) {
  const CharacterRouter* router = CharacterRouter::Instance();
  if (router != nullptr && router->ShouldSkipFrame()) return;
  // The extras add up rather than multiply: a frame counts dt once, twice with double training,
  // five times with the catalogue's flag, and six times with both. A skipped frame returns above
  // and adds nothing.
  ellapsedTime += dt;
  if (const TrainingBoost* boosts = TrainingBoost::Instance();
      boosts != nullptr && boosts->IsDoubleTraining()) {
    ellapsedTime += dt;
  }
  if (const GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
      catalogue != nullptr && catalogue->fiveTimesTraining) {
    ellapsedTime += 4.0f * dt;
  }
  if (agent_ != nullptr && agent_->enabled() && !agent_->isStopped()) agent_->SetStopped(true);
}

void Character::Update() {
  const float dt = Time::deltaTime;
  // The state's own step goes first and may switch the state. The blocks below read currentState
  // afresh, so one frame can pass through more than one state.
  if (currentState != nullptr) currentState->Update(*this);

  if (currentState == &OccupiedState) {
    TickBusy(dt);
  } else if (backGroundprogressImage != nullptr && backGroundprogressImage->activeSelf()) {
    backGroundprogressImage->SetActive(false);
  }

  if (currentState == &IdleState) {
    // A standing soldier has a path again once it was given a new waypoint, which turns standing
    // back into walking up the queue.
    if (!Arrived()) {
      TransitionToState(WalkingInQueueState);
    } else if (isGraduation && _currentWaypoint != nullptr && !_currentWaypoint->animationState.empty()) {
      Play(_currentWaypoint->AnimationStateId());
    }
  } else if (currentState == &WalkingInQueueState && Arrived()) {
    TransitionToState(IdleState);
  }

  if (currentState == &WalkingState) {
    PlayIfNotIn(WalkingAnimation());
    // When the place refuses the soldier, the next move is the router's. As long as the state
    // stays walking and no path is set, the place is asked again in the next frame.
    if (Arrived()) {
      if (_currentScenario == nullptr) {
        BackToPool();
      } else if (_currentScenario->TryToAddCharacter(*this)) {
        TransitionToState(WalkingInQueueState);
      } else if (CharacterRouter* router = CharacterRouter::Instance()) {
        router->FailedToEnter(*this);
      }
    }
  }

  if (currentState == &InScenarioState) {
    PlayIfNotIn(WalkingAnimation());
    if (Arrived()) {
      // The time is zeroed before the busy state is entered, so nothing of the previous spell
      // counts toward this one.
      StartCountdown();
      TransitionToState(OccupiedState);
      // The transition has just requested the walking animation for the busy state, so standing
      // must be requested after it.
      Play(StandingAnimation());
    }
  }
}

}  // namespace garrison
