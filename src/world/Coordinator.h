#pragma once
// The base's dispatcher, one per scene. At start it sets up every training
// area under ScenariosRoot (index i is the catalogue's area i) and opens
// the unlocked ones. Then it decides where every soldier goes next: a new
// arrival to the reception, a checked-in soldier to a random open area, a
// trained soldier to an area it has not visited yet until it has seen 70%
// of the open ones, then to graduation, and a graduate to the exit. It
// also saves the game every 100 scaled seconds, freezes busy timers while
// the app has no focus, shows a newly opened area, and serves the scene's
// developer controls.
//
// Sections: set-up · routing · opening an area · saving and focus ·
// developer controls.

#include <vector>

#include "platform/Camera.h"
#include "platform/CameraController.h"
#include "platform/Component.h"
#include "platform/Notification.h"
#include "platform/SceneSingleton.h"
#include "platform/Sequence.h"
#include "world/CharacterRouter.h"
// Complete, for the field list the scene loader walks in every file that
// includes this one.
#include "world/QueuesBundle.h"
#include "world/Scenario.h"
#include "world/VisitorsPool.h"
#include "world/Waypoint.h"

namespace garrison {

class Character;

class Coordinator : public ComponentT<Coordinator>,
                    public SceneSingleton<Coordinator>,
                    public CharacterRouter {
 public:
  static constexpr const char* kClassName = "Coordinator";
  static constexpr const char* kExitPointName = "ExitPoint";
  static constexpr const char* kEntryExitPointName = "EntryExitPoint";
  static constexpr const char* kClosedLooksName = "Locked___scn";
  static constexpr const char* kOpenLooksName = "OPEN";
  static constexpr const char* kDidWatchGuideKey = "kDidWatchGuide";
  // Share of the open areas a soldier visits before it graduates.
  static constexpr float percentageForGraduation = 0.7f;
  static constexpr float kSaveInterval = 100.0f;  // scaled seconds
  static constexpr float kRateAppDelay = 1.2f;    // scaled seconds after the second area opens
  static constexpr float kTimeScaleStep = 0.5f;
  static constexpr int kTargetFrameRate = 60;
  static constexpr int kWalkersPerPlace = 1;

  using SceneSingleton<Coordinator>::Instance;
  using SceneSingleton<Coordinator>::InstanceOrNull;

  CameraController* focusCamera = nullptr;  // on the main camera; found at start
  bool skipFrame = false;                   // the app has no focus
  GameObject* ScenariosRoot = nullptr;      // its children, in order, are the areas
  QueuesBundle* reception = nullptr;
  std::vector<Scenario*> scenarios;  // by catalogue index; built at start
  VisitorsPool* graduation = nullptr;
  Waypoint* exitPoint = nullptr;     // graduates leave here: the child "ExitPoint"
  Waypoint* fuckOffPoint = nullptr;  // soldiers turned away leave here: the child "EntryExitPoint"
  int tempIndex = 0;                 // the area OpenedNewScenario opens
  Camera* cam = nullptr;
  float timer = kSaveInterval;  // scaled seconds to the next save
  // Raised when the rating prompt is due, RateApp's delay after the player
  // opened the second area; the rating prompt listens here.
  Notification rateAppRequested;
  // Raised after every save of the game, so the managers that keep state of
  // their own save it with the rest.
  Notification saved;

  template <class V>
  void Fields(V& v) {
    v("ScenariosRoot", ScenariosRoot);
    v("reception", reception);
    v("graduation", graduation);
  }

  // --- set-up ------------------------------------------------------------------
  void Awake() override;
  void Start() override;

  // --- routing -------------------------------------------------------------------
  void SpawnedInitial(Character& newCharacter) override;
  void CharacterFinished(Character& character) override;
  void FailedToEnter(Character& character) override;

  // --- opening an area -------------------------------------------------------------
  // Called by the command centre once it has raised the open count.
  void OpenedNewScenario(int Index);
  Sequence RateApp(float delay);  // scaled seconds

  // --- saving and focus ------------------------------------------------------------
  bool ShouldSkipFrame() const override { return skipFrame; }
  // The base's room: every place (reception lines and desks, the opened
  // areas' slots and queues, the graduation spaces) with kWalkersPerPlace
  // soldiers on their way to it.
  int Room() const;
  // The room less the soldiers out on trips. A growing
  // base keeps inside it (it rarely has more walkers than places); a base
  // that lands more soldiers than its areas can train fills it, and then
  // its airplanes leave with empty seats. More walkers than that only
  // throng at the graduation pool's approach until they cannot move.
  int FreePlaces() const override;
  void OnApplicationFocus(bool hasFocus) override { skipFrame = !hasFocus; }
  void Update() override;
  // Saves the catalogue, the achievements, the wallet and the big upgrades,
  // in that order, then raises `saved`: the autosave, and what a copy of the
  // save takes first so that it holds the base as it is now.
  void SaveGame();

  // --- developer controls ------------------------------------------------------------
  // Clears the store and stops every save for the rest of the run.
  void OnReset();
  void OnFiveTimesSpeed();
  void OnIncreaseTimeScale();
  void OnResetTimescale();

 private:
  void SetupScenarios();
  Waypoint* ChildWaypoint(const char* name) const;
  // Open areas the scene has.
  int OpenedCount() const;
  void SendToArea(Character& character, int index);
  // Another open area the soldier has not visited, drawn at most once per
  // open area; failing that, graduation.
  void SendToUnvisitedArea(Character& character);
  void SendToGraduation(Character& character);
};

}  // namespace garrison
