/*
 * Runs a check-in gate: soldiers join a line, move from it into inProgressList, and leave that
 * list once their time at the desk is up. Update does nothing until Setup has found both the desk
 * path and the line and speed has been given from outside. Each frame it first fills a free desk,
 * may then empty the whole line, and afterwards times the soldiers who are in OccupiedState,
 * moving the unfinished ones along the desk path. Line and desk are tied together by
 * inProgressList: while it holds anyone, StartNext takes nobody.
 */
#include "world/ScenarioQueue.h"

#include <algorithm>

#include "economy/MoneyUnit.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "world/BuildingPopUps.h"
#include "world/Character.h"
#include "world/InstaEntryBoost.h"
#include "world/PathCoordinator.h"
#include "world/QueueCoordinator.h"
#include "world/TripStatistics.h"

namespace garrison {

// The desk is found by position, as the first child, but the line by name, so the order of the
// gate's children matters.
void ScenarioQueue::Setup() {
  inProgressList.clear();
  Transform* desk = transform()->GetChild(0);
  path = desk != nullptr ? desk->gameObject()->GetComponent<PathCoordinator>() : nullptr;
  if (path != nullptr) {
    path->Setup();
  } else {
    Log::Error("Gate \"" + gameObject()->name + "\" has no desk path on its first child");
  }
  Transform* line = transform()->Find(kQueueChildName);
  queueCoordinator = line != nullptr ? line->gameObject()->GetComponent<QueueCoordinator>() : nullptr;
  if (queueCoordinator != nullptr) {
    queueCoordinator->Setup();
  } else {
    Log::Error("Gate \"" + gameObject()->name + "\" has no QueueCoordinator on its child \"" +
               kQueueChildName + "\"");
  }
}

// --- the place -----------------------------------------------------------------

Waypoint* ScenarioQueue::GetEntryWaypoint() {
  // The same flag decides whether arrivals aim for the line or straight for the desk path's start;
  // null comes back when that part is missing.
  if (shouldGoToQueueEnd) return queueCoordinator != nullptr ? queueCoordinator->GetEntryWaypoint() : nullptr;
  return path != nullptr ? path->In : nullptr;
}

// Asks the line alone; a soldier already moved to inProgressList is not looked for here.
bool ScenarioQueue::Contains(Character& newCharacter) {
  return queueCoordinator != nullptr && queueCoordinator->Contains(newCharacter);
}

bool ScenarioQueue::Contains(const Waypoint* waypoint) const {
  return queueCoordinator != nullptr && queueCoordinator->Contains(waypoint);
}

// The line holds one soldier per queue point: with 6 points the sixth is accepted and the seventh
// gets false.
bool ScenarioQueue::TryToAddCharacter(Character& newCharacter) {
  if (queueCoordinator == nullptr) return false;
  if (queueCoordinator->GetCount() >= static_cast<int>(queueCoordinator->queuePoints.size())) return false;
  queueCoordinator->Enque(newCharacter);
  return true;
}

int ScenarioQueue::GetQueueSize() const {
  return queueCoordinator != nullptr ? queueCoordinator->GetCount() : 0;
}

int ScenarioQueue::Places() const {
  return (queueCoordinator != nullptr ? static_cast<int>(queueCoordinator->queuePoints.size()) : 0) + 1;
}

void ScenarioQueue::UnlockPath() {
  if (path != nullptr) path->MakeAvailable();
}

void ScenarioQueue::LockPath() {
  if (path != nullptr) path->HideAvailable();
}

void ScenarioQueue::OnClick() {
  if (BuildingPopUps* popUps = BuildingPopUps::Instance()) popUps->ShowUpScenario(dataIndex);
}

// --- checking in ------------------------------------------------------------------

void ScenarioQueue::Update() {
  if (path == nullptr || queueCoordinator == nullptr || speed == nullptr) return;
  InstaEntryBoost* boosts = InstaEntryBoost::Instance();
  StartNext();
  // Runs after StartNext, so a free desk takes its soldier first and the rest of the line follows.
  if (boosts != nullptr && boosts->IsInstaEntrySafe()) LetLineThrough();

  const bool freePass = boosts != nullptr && boosts->IsInstaEntry();
  // Positions are noted here and erased after the loop; erasing inside it would shift the next
  // soldier into slot i and skip him.
  std::vector<std::size_t> done;
  for (std::size_t i = 0; i < inProgressList.size(); ++i) {
    Character& character = *inProgressList[i];
    // Soldiers let through by LetLineThrough wait in the list in InScenarioState and are not timed
    // until they are in OccupiedState.
    if (character.CurrentState() != &character.OccupiedState) continue;
    if (CheckIn(character, freePass)) done.push_back(i);
  }
  // From the back, so the noted positions stay valid as soldiers leave.
  for (auto it = done.rbegin(); it != done.rend(); ++it) {
    Character& character = *inProgressList[*it];
    character.TransitionToState(character.FinishedScenarioState);
    // Without the free pass a finished check-in pays nothing here.
    if (freePass) character.MadeMoney(MoneyUnit::Init(kInstaEntryPay, 0));
    inProgressList.erase(inProgressList.begin() + static_cast<std::ptrdiff_t>(*it));
    ++TripStatistics::Counts().checkedIn;
  }
}

// One soldier at a time: the next starts only when the desk is free.
void ScenarioQueue::StartNext() {
  if (!inProgressList.empty() || queueCoordinator->GetCount() == 0 || !queueCoordinator->HasSomeoneReady())
    return;
  Character* head = queueCoordinator->Dequeue();
  inProgressList.push_back(head);
  head->TransitionToState(head->OccupiedState);
  head->StartCountdown();
}

// Each starts being checked in when it reaches the desk path's start.
void ScenarioQueue::LetLineThrough() {
  // Empties the line without asking HasSomeoneReady. Several soldiers can then be in progress at
  // once, and StartNext stays idle until the last of them has finished.
  while (queueCoordinator->GetCount() > 0) {
    Character* waiting = queueCoordinator->Dequeue();
    inProgressList.push_back(waiting);
    waiting->SetWaypoint(path->In);
    waiting->TransitionToState(waiting->InScenarioState);
  }
}

bool ScenarioQueue::CheckIn(Character& character, bool freePass) {
  // With a stat of 4 seconds, 3 seconds of busy time give 0.75. The free pass uses 1.1, which is
  // past the end, so the soldier finishes at once and is not moved along the path.
  const float progress = freePass ? 1.1f : character.ellapsedTime / static_cast<float>(speed->GetValue());
  character.UpdateProgress(progress);
  if (progress >= 1.0f) return true;
  MoveAlongPath(character, progress);
  return false;
}

void ScenarioQueue::MoveAlongPath(Character& character, float progress) {
  Transform* body = character.transform();
  body->SetPosition(path->GetCurrentPosition(progress));
  const Waypoint* next = path->GetNextWaypoint(progress);
  if (next == nullptr) return;
  const std::string name = path->GetCurrentAnimation(progress);
  Animator* animator = character.EnsureAnimator();
  // Play is asked for only when the animator is not yet in that state; the body is turned to the
  // next waypoint at the same moment.
  if (animator != nullptr && !animator->IsInState(name)) {
    if (!name.empty()) animator->Play(name);
    body->LookAt(next->position());
  }
  if (next->faceWaypointForward) {
    const Vector3 f = body->forward();
    // Turns gradually: at 0.02 seconds a frame and a speed of 5, the facing moves a tenth of the
    // way to the waypoint's forward. Opposite directions can cancel to a zero vector, which has no
    // rotation, hence the length test below.
    const Vector3 facing =
        f + (next->forward() - f) * math::Clamp01(Time::deltaTime * next->faceWaypointSpeed);
    if (glm::length(facing) > 1e-6f) body->SetRotation(math::LookRotation(facing));
  } else {
    body->LookAt(next->position());
  }
}

}  // namespace garrison
