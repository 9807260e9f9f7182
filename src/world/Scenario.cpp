/*
 * Runs one training area, from its line of waiting soldiers to their pay. Setup binds the
 * catalogue's data, then the paths or vehicles and the queue; until data is set, Update,
 * UnlockPaths, TryToAddCharacter and Places have no effect or answer with nothing. A soldier joins
 * through TryToAddCharacter, UpdatePaths moves him from the line to inProgressList, and
 * HandOutPath gives him a path. That path carries him along by his share of the training time
 * until he is paid and leaves the list. Areas with transportScenario set take the transport
 * branches instead.
 */
#include "world/Scenario.h"

#include <algorithm>

#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "world/BuildingPopUps.h"
#include "world/Character.h"
#include "world/PathCoordinator.h"
#include "world/QueueCoordinator.h"
#include "world/TripStatistics.h"

namespace garrison {

// --- set-up and looks ----------------------------------------------------------

void Scenario::Setup() {
  GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
  if (catalogue == nullptr) return;
  if (dataIndex < 0 || dataIndex >= static_cast<int>(catalogue->scenarios.size())) {
    Log::Error("Scenario \"" + gameObject()->name + "\": dataIndex " + std::to_string(dataIndex) +
               " names no area of the catalogue; it takes no soldiers");
    return;
  }
  data = &catalogue->scenarios[static_cast<std::size_t>(dataIndex)];
  inProgressList.clear();
  if (transportScenario) {
    SetupTransport();
  } else {
    SetupPaths();
  }

  const Transform* queue = transform()->Find(kQueueName);
  queueCoordinator = queue != nullptr ? queue->gameObject()->GetComponent<QueueCoordinator>() : nullptr;
  if (queueCoordinator == nullptr) {
    Log::Error("Scenario \"" + gameObject()->name +
               "\" has no QueueCoordinator on \"Queue\"; it takes no soldiers");
  } else {
    queueCoordinator->Setup();
    // Checked against the highest level, not the present one, so a shortage shows before upgrades
    // reach it.
    if (static_cast<int>(queueCoordinator->queuePoints.size()) < data->queueSize.maxLevel)
      Log::Error("Scenario doesn't have enough queue points _ " + gameObject()->name);
  }

  if (closedObject != nullptr) closedObject->SetActive(true);
  if (unlockedObject != nullptr) unlockedObject->SetActive(false);
  gameObject()->name = "Scenario" + data->_uniqueId;
  // Dropping the earlier token first keeps a repeated Setup from leaving two callbacks, both
  // holding `this`.
  MoneyManager::scenarioPathChangeNotify.Unsubscribe(_pathChangeSubscription);
  _pathChangeSubscription = MoneyManager::scenarioPathChangeNotify.Subscribe([this] { UnlockPaths(); });
}

// Path i's prop is the first child of group i under the open look's first child.
void Scenario::SetupPaths() {
  paths.clear();
  const Transform* props = nullptr;
  if (unlockedObject != nullptr) props = unlockedObject->transform()->GetChild(0);
  if (const Transform* holder = transform()->Find(kPathsName)) {
    for (Transform* child : holder->children()) {
      auto* path = child->gameObject()->GetComponent<PathCoordinator>();
      if (path == nullptr) {
        Log::Error("Scenario \"" + gameObject()->name + "\": path \"" + child->gameObject()->name +
                   "\" has no PathCoordinator and is left out");
        continue;
      }
      paths.push_back(path);
    }
  }
  if (paths.empty())
    Log::Error("Scenario \"" + gameObject()->name + "\" has no training paths; it trains nobody");
  const int level = data->capacity.GetLevel();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    PathCoordinator& path = *paths[i];
    const Transform* group = props != nullptr ? props->GetChild(static_cast<int>(i)) : nullptr;
    // Assigned before the Available calls below, which act on it; a path whose group has no child
    // keeps the object it came with.
    if (group != nullptr && group->childCount() > 0) path.availableObject = group->GetChild(0)->gameObject();
    path.Setup();
    if (static_cast<int>(i) < level) {
      path.MakeAvailable();
    } else {
      path.HideAvailable();
    }
  }
}

void Scenario::UnlockPaths() {
  if (data == nullptr) return;
  if (transportScenario) {
    OpenVehicles();
    return;
  }
  const int level = data->capacity.GetLevel();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // Level n shows the props of paths 0 to n - 1; the others are hidden, also when the level is
    // lower than before.
    if (static_cast<int>(i) < level) {
      paths[i]->MakeAvailable();
    } else {
      paths[i]->HideAvailable();
    }
  }
}

void Scenario::OpenScenarioWithAnimation(bool animating) {
  if (closedObject != nullptr) closedObject->SetActive(false);
  if (unlockedObject != nullptr) unlockedObject->SetActive(true);
  if (animating) StartCoroutine(ShowConfetties(kConfettiDelay));
}

Sequence Scenario::ShowConfetties(float delay) {
  co_await WaitForSeconds{delay};
  const Transform* holder = transform()->Find(kConfettiesName);
  if (holder == nullptr) co_return;
  for (const Transform* child : holder->children()) {
    for (ParticleSystem* effect : child->gameObject()->GetComponents<ParticleSystem>())
      effect->Play();
  }
}

void Scenario::OnClick() {
  if (BuildingPopUps* popUps = BuildingPopUps::Instance()) popUps->ShowUpScenario(dataIndex);
}

void Scenario::OnDestroy() {
  MoneyManager::scenarioPathChangeNotify.Unsubscribe(_pathChangeSubscription);
}

// --- place -----------------------------------------------------------------------

bool Scenario::Contains(Character& newCharacter) {
  return queueCoordinator != nullptr && queueCoordinator->Contains(newCharacter);
}

bool Scenario::Contains(const Waypoint* waypoint) const {
  return queueCoordinator != nullptr && queueCoordinator->Contains(waypoint);
}

// An area authored with fewer queue points than its queue size allows
// works with the points it has: the line never grows past them.
bool Scenario::TryToAddCharacter(Character& newCharacter) {
  if (data == nullptr || queueCoordinator == nullptr) return false;
  // With queue level 6 and 4 points the room is 4, so a fifth soldier is refused; those in
  // training don't count, as Dequeue took them off the line.
  const int room =
      std::min(data->queueSize.GetLevel(), static_cast<int>(queueCoordinator->queuePoints.size()));
  if (queueCoordinator->GetCount() >= room) return false;
  queueCoordinator->Enque(newCharacter);
  return true;
}

int Scenario::Places() const {
  if (data == nullptr || queueCoordinator == nullptr) return 0;
  const int queued =
      std::min(data->queueSize.GetLevel(), static_cast<int>(queueCoordinator->queuePoints.size()));
  return data->capacity.GetLevel() + queued;
}

// Takes the paths in turn, starting from the one after tempLastIndex. Needs at least one path and
// a capacity level of at least 1; UpdatePaths sees to both.
void Scenario::HandOutPath(Character& character) {
  const int N = static_cast<int>(paths.size());
  const int L = data->capacity.GetLevel();
  const int M = data->capacity.maxLevel;
  int t = tempLastIndex;
  if (t < 0) t = 0;
  t = t + 1;
  tempLastIndex = t;
  // With more levels than paths, the turn wraps at the number of paths: for N = 3 it runs 1, 2, 0,
  // 1.
  if (M > N) {
    if (t == N) {
      t = 0;
      tempLastIndex = 0;
    }
  } else {
    // Wraps at the smaller of level and path count, so with L = 3 and N = 5 index 3 becomes 0.
    if ((L >= N && t == N) || (L < N && t == L)) {
      t = 0;
      tempLastIndex = 0;
    }
    if (maxPathUsed < t) maxPathUsed = t;
    // A newly opened path beyond the highest one used goes first: with L raised to 4, maxPathUsed
    // 2 and t = 1, the soldier gets path 3 at once. The turn continues from there and wraps to 0
    // next.
    if (maxPathUsed < L - 1) {
      maxPathUsed = L - 1;
      t = L - 1;
      tempLastIndex = t;
    }
  }
  character.pathIndex = t;
  character.SetWaypoint(paths[static_cast<std::size_t>(t)]->In);
  character.TransitionToState(character.InScenarioState);
}

// --- per-frame step ------------------------------------------------------------------

void Scenario::Update() {
  if (data == nullptr || queueCoordinator == nullptr) return;
  if (transportScenario) {
    UpdateTransport();
  } else {
    UpdatePaths();
  }
}

void Scenario::Pay(Character& soldier) const {
  TripStatistics::AreaEarned(dataIndex, data->value.GetValue());
  soldier.MadeMoney(TrainingPay());
}

MoneyUnit Scenario::TrainingPay() const {
  return MoneyUnit::Init(kTrainingPayId, data->value.GetValue());
}

// With the training-speed big upgrade: the time the area pop-up shows is the
// time the training takes, so the upgrade bought with gems does shorten it.
float Scenario::TrainingTime() const {
  return static_cast<float>(data->speed.GetValue());
}

void Scenario::UpdatePaths() {
  if (paths.empty()) return;
  const int level = data->capacity.GetLevel();
  // The start value is the size before any admission, so each free place gets one attempt: level 3
  // with one in training tries twice. If the level is below the present size, nobody is admitted
  // and those inside finish.
  for (int slot = static_cast<int>(inProgressList.size()); slot < level; ++slot) {
    if (!queueCoordinator->HasSomeoneReady()) continue;
    Character* soldier = queueCoordinator->Dequeue();
    inProgressList.push_back(soldier);
    HandOutPath(*soldier);
  }

  const float T = TrainingTime();
  _finished.clear();
  for (std::size_t j = 0; j < inProgressList.size(); ++j) {
    Character& soldier = *inProgressList[j];
    // A soldier not yet in OccupiedState already holds a place but isn't moved or timed here.
    if (soldier.CurrentState() != &soldier.OccupiedState) continue;
    // T is read afresh each frame, so a speed change acts on training under way: an elapsed 30 of
    // 60 is 0.5, and 0.75 once T is 40.
    const float p = soldier.ellapsedTime / T;
    soldier.UpdateProgress(p);
    if (p >= 1.0f) {
      _finished.push_back(j);
    } else {
      paths[static_cast<std::size_t>(soldier.pathIndex)]->MoveAgent(soldier, p);
    }
  }

  // Highest first, so that the indices still to come stay valid.
  for (auto it = _finished.rbegin(); it != _finished.rend(); ++it) {
    Character& soldier = *inProgressList[*it];
    soldier.TransitionToState(soldier.FinishedScenarioState);
    Pay(soldier);
    // Removes the pointer, not the soldier; the place is filled on the next Update at the
    // earliest, as admission has already run.
    inProgressList.erase(inProgressList.begin() + static_cast<std::ptrdiff_t>(*it));
  }
}

}  // namespace garrison
