/*
 * Sends soldiers from place to place and keeps the game saved. Awake registers the coordinator
 * under its own type and as the router; Start then finds the exits and the camera and fills
 * `scenarios`, which routing and opening depend on. A soldier comes in through SpawnedInitial,
 * CharacterFinished or FailedToEnter, which set its next target before moving it to WalkingState.
 * The open count is read from the catalogue at each decision, so a newly opened area joins the
 * routing without another set-up. Saving runs on its own countdown in Update.
 */
#include "world/Coordinator.h"

#include <algorithm>
#include <string>

#include "economy/BigUpgradeFactors.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/GameSounds.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "world/Character.h"
#include "world/CharactersPool.h"
#include "world/QueuesBundle.h"
#include "world/SavedAchievements.h"
#include "world/Scenario.h"
#include "world/TripStatistics.h"
#include "world/VisitorsPool.h"
#include "world/Waypoint.h"

namespace garrison {
namespace {

// A null parent or child gives null, so an area whose look is absent simply gets a null pointer.
GameObject* ChildOf(const GameObject* parent, int index) {
  const Transform* child = parent != nullptr ? parent->transform()->GetChild(index) : nullptr;
  return child != nullptr ? child->gameObject() : nullptr;
}

}  // namespace

// --- set-up ------------------------------------------------------------------------

void Coordinator::Awake() {
  // A second coordinator stops here, so it neither takes over the routing nor clears the trip
  // counts already running.
  if (!SceneSingleton<Coordinator>::RegisterInstance(this)) return;
  CharacterRouter::RegisterInstance(this);
  TripStatistics::Reset();
}

void Coordinator::Start() {
  Application::targetFrameRate = kTargetFrameRate;
  exitPoint = ChildWaypoint(kExitPointName);
  fuckOffPoint = ChildWaypoint(kEntryExitPointName);
  cam = Camera::main();
  focusCamera = cam != nullptr ? cam->GetComponent<CameraController>() : nullptr;
  if (reception == nullptr) Log::Error("Coordinator has no reception; new soldiers have nowhere to go");
  if (graduation == nullptr)
    Log::Error("Coordinator has no graduation pool; soldiers leave at the exit instead");
  SetupScenarios();
  PlayerPrefs::SetInt(kDidWatchGuideKey, 1);
}

Waypoint* Coordinator::ChildWaypoint(const char* name) const {
  const Transform* child = transform()->Find(name);
  Waypoint* waypoint = child != nullptr ? child->gameObject()->GetComponent<Waypoint>() : nullptr;
  if (waypoint == nullptr)
    Log::Error("Coordinator has no Waypoint on its child \"" + std::string(name) + "\"");
  return waypoint;
}

void Coordinator::SetupScenarios() {
  scenarios.clear();
  if (ScenariosRoot == nullptr) {
    Log::Error("Coordinator has no ScenariosRoot; no area takes soldiers");
    return;
  }
  const GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
  const int opened = catalogue != nullptr ? catalogue->numberOfOpenedScenarios : 0;
  // The looks are found even when inactive, and are matched to areas by position: child i of each
  // belongs to area i.
  const GameObject* closedLooks = scene()->FindIncludingInactive(kClosedLooksName);
  const GameObject* openLooks = scene()->FindIncludingInactive(kOpenLooksName);
  const Transform* root = ScenariosRoot->transform();
  // One slot for each child, left null where the child has no Scenario. That keeps the index here
  // equal to the catalogue's, and it is why users of the list test for null.
  scenarios.assign(static_cast<std::size_t>(root->childCount()), nullptr);
  for (int i = 0; i < root->childCount(); ++i) {
    GameObject* child = root->GetChild(i)->gameObject();
    Scenario* area = child->GetComponent<Scenario>();
    if (area == nullptr) {
      Log::Error("Coordinator: area " + std::to_string(i) + " \"" + child->name +
                 "\" has no Scenario; soldiers sent there graduate instead");
      continue;
    }
    scenarios[static_cast<std::size_t>(i)] = area;
    // The index and both looks are set before Setup, and Setup runs before the area is opened.
    area->dataIndex = i;
    area->closedObject = ChildOf(closedLooks, i);
    area->unlockedObject = ChildOf(openLooks, i);
    area->Setup();
    // With three areas opened, indices 0, 1 and 2 open here, with false passed for the animation.
    if (i < opened) area->OpenScenarioWithAnimation(false);
  }
}

// --- routing ---------------------------------------------------------------------------

int Coordinator::OpenedCount() const {
  const GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
  if (catalogue == nullptr) return 0;
  // The smaller count wins: 12 opened in the catalogue but 10 areas in the scene gives 10, so an
  // index below the result is in range for `scenarios`. Before set-up the result is 0.
  return std::min(catalogue->numberOfOpenedScenarios, static_cast<int>(scenarios.size()));
}

int Coordinator::Room() const {
  int places = reception != nullptr ? reception->Places() : 0;
  const int opened = OpenedCount();
  for (int i = 0; i < opened; ++i) {
    if (const Scenario* area = scenarios[static_cast<std::size_t>(i)]) places += area->Places();
  }
  if (graduation != nullptr) places += static_cast<int>(graduation->spaces.size());
  // With one walker for each place the room is double the places: 40 places take 80 soldiers.
  return places * (1 + kWalkersPerPlace);
}

int Coordinator::FreePlaces() const {
  const CharactersPool* pool = CharactersPool::InstanceOrNull();
  const int out = pool != nullptr ? pool->OutOnTrips() : 0;
  // Held at zero when more soldiers are out than there is room for: 80 less 85 gives 0, not -5.
  return std::max(0, Room() - out);
}

void Coordinator::SpawnedInitial(Character& newCharacter) {
  newCharacter.SetNextScenario(reception);
  newCharacter.TransitionToState(newCharacter.WalkingState);
}

void Coordinator::CharacterFinished(Character& character) {
  const Playable* finished = character.GetCurentScenario();
  // Places are told apart by pointer. The null test comes first, so a soldier with no current
  // place is not taken for one from a missing reception.
  if (finished != nullptr && finished == reception) {
    // The reception sends anywhere open, visited on this trip or not.
    const int opened = OpenedCount();
    if (opened == 0) {
      SendToGraduation(character);
    } else {
      SendToArea(character, Random::Range(0, opened));
    }
  } else if (finished != nullptr && finished == graduation) {
    character.SetExit(exitPoint);
    character.TransitionToState(character.WalkingState);
    character.ShowGraduation();
  } else {
    ++TripStatistics::Counts().trained;
    // With five open areas the share is 3.5, so a soldier graduates once its list holds four. With
    // none open the share is 0 and it graduates at once.
    const float needed = static_cast<float>(OpenedCount()) * percentageForGraduation;
    if (static_cast<float>(character.visitedScenarios.size()) >= needed) {
      SendToGraduation(character);
    } else {
      SendToUnvisitedArea(character);
    }
  }
}

// An area refuses only when its queue is full; the refusing area is in the
// visited list already, so it is not drawn again.
void Coordinator::FailedToEnter(Character& character) {
  const Playable* refusing = character.GetCurentScenario();
  if (refusing != nullptr && refusing == reception) {
    ++TripStatistics::Counts().turnedAway;
    character.SetExit(fuckOffPoint);
    character.TransitionToState(character.WalkingState);
    character.ShowNoPlace();
  } else {
    SendToUnvisitedArea(character);
  }
}

void Coordinator::SendToArea(Character& character, int index) {
  Scenario* area = scenarios[static_cast<std::size_t>(index)];
  // An empty slot leads to graduation and is not added to the visited list.
  if (area == nullptr) {
    SendToGraduation(character);
    return;
  }
  character.SetNextScenario(area);
  // Recorded on sending, not on arrival, so an area that then refuses the soldier also counts
  // toward its share for graduation.
  character.visitedScenarios.push_back(index);
  character.TransitionToState(character.WalkingState);
}

void Coordinator::SendToUnvisitedArea(Character& character) {
  const int opened = OpenedCount();
  const std::vector<int>& visited = character.visitedScenarios;
  // Draws are independent and can repeat, so an unvisited area may be missed. With four open and
  // three visited, each draw finds the last one a quarter of the time, and all four miss it in
  // about 32% of cases; the soldier then graduates early. With none open the loop is skipped.
  for (int attempt = 0; attempt < opened; ++attempt) {
    const int a = Random::Range(0, opened);
    if (std::find(visited.begin(), visited.end(), a) == visited.end()) {
      SendToArea(character, a);
      return;
    }
  }
  SendToGraduation(character);
}

void Coordinator::SendToGraduation(Character& character) {
  // Without a graduation pool the soldier walks straight to the exit, and isGraduation is left as
  // it was.
  if (graduation == nullptr) {
    character.SetExit(exitPoint);
  } else {
    character.SetNextScenario(graduation);
    character.isGraduation = true;
  }
  character.TransitionToState(character.WalkingState);
}

// --- opening an area -------------------------------------------------------------------

void Coordinator::OpenedNewScenario(int Index) {
  // The range is tested before the slot is read, so a bad index never reaches the vector.
  if (Index < 0 || Index >= static_cast<int>(scenarios.size()) ||
      scenarios[static_cast<std::size_t>(Index)] == nullptr) {
    Log::Error("Coordinator: there is no area " + std::to_string(Index) + " to open");
    return;
  }
  tempIndex = Index;
  Scenario& area = *scenarios[static_cast<std::size_t>(Index)];
  if (focusCamera != nullptr) focusCamera->FocusOn(area.transform());
  // True asks for the animation here, unlike the areas reopened at start.
  area.OpenScenarioWithAnimation(true);
  GameSounds::Play(SoundEffect::AreaOpened);
  // The second area is the first one the player opened.
  if (Index == 1) StartCoroutine(RateApp(kRateAppDelay));
}

Sequence Coordinator::RateApp(float delay) {
  co_await WaitForSeconds{delay};
  rateAppRequested.Raise();
}

// --- saving and focus --------------------------------------------------------------------

void Coordinator::Update() {
  timer -= Time::deltaTime;
  if (timer > 0.0f) return;
  // Set back to the full interval, so a long frame's overshoot is dropped and one late frame
  // causes one save, not several. The countdown follows the time scale: at scale 2 it lasts 50
  // real seconds.
  timer = kSaveInterval;
  SaveGame();
}

void Coordinator::SaveGame() {
  // Each manager is looked up separately, so a missing one is skipped and the rest still save.
  // `saved` is raised either way.
  if (GameItemsDataManager* catalogue = GameItemsDataManager::Instance()) catalogue->Save();
  if (SavedAchievements* achievements = SavedAchievements::Instance()) achievements->Save();
  if (MoneyManager* wallet = MoneyManager::Instance()) wallet->Save();
  if (BigUpgradeFactors* bigUpgrades = BigUpgradeFactors::Instance()) bigUpgrades->Save();
  saved.Raise();
}

// --- developer controls ------------------------------------------------------------------

void Coordinator::OnReset() {
  if (GameItemsDataManager* catalogue = GameItemsDataManager::Instance()) catalogue->dontSave = true;
  // This removes the guide key too, which Start writes again on its next run.
  PlayerPrefs::DeleteAll();
}

void Coordinator::OnFiveTimesSpeed() {
  // Only switches the flag on; nothing in this class switches it off.
  if (GameItemsDataManager* catalogue = GameItemsDataManager::Instance()) catalogue->fiveTimesTraining = true;
}

void Coordinator::OnIncreaseTimeScale() {
  // Steps add up: three calls from 1.0 give 2.5. The autosave and the rating delay speed up with
  // it, until OnResetTimescale returns it to 1.
  Time::timeScale += kTimeScaleStep;
}

void Coordinator::OnResetTimescale() {
  Time::timeScale = 1.0f;
}

}  // namespace garrison
