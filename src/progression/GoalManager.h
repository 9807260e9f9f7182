#pragma once
// The timed goal: produce `neededVeterans` veterans within
// `secondsToFinish` seconds: game seconds while the game runs (a faster game
// runs the countdown faster), real time while it is closed. The player takes the challenge
// from the goal panel ("VeteransButton"); while it runs, a countdown and a
// counter are shown, and its state survives restarts (time away counts).
//
// A veteran is a soldier that graduates while a challenge runs. Reaching
// the target pays the reward on offer, raises the level (more veterans,
// more time) and offers the next goal; the countdown reaching zero fails
// the challenge and offers the same goal again, unpaid.
//
// Rewards alternate by level between money and gems (`isGems`, saved, is
// the kind on offer; a first game offers money):
//   money  the base's hourly income times the hours the goal allows, read
//          when shown and when paid, and credited twice like every income;
//   gems   15 + 5 x level, about one big-upgrade level at the prices a
//          player of that level meets.
//
// Keys: "sysGoalTimeString" (moment of the save), "GoalRewIsGems",
// "GoalInChallenge", "kGoalCurrentLevel", "kGoalCurrentVeterans",
// "kGoalSecondsToFinish". They are saved with every save of the wallet, so
// a reward in the saved money always comes with the goal level it raised.

#include "economy/MoneyUnit.h"
#include "platform/AnimationCurve.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Notification.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/Text.h"
#include "world/VeteranGoal.h"

namespace garrison {

class MoneyManager;

class GoalManager : public ComponentT<GoalManager>, public SceneSingleton<GoalManager>, public VeteranGoal {
 public:
  static constexpr const char* kClassName = "GoalManager";
  static constexpr const char* kTimeKey = "sysGoalTimeString";
  static constexpr const char* kIsGemsKey = "GoalRewIsGems";
  static constexpr const char* kInChallengeKey = "GoalInChallenge";
  static constexpr const char* kLevelKey = "kGoalCurrentLevel";
  static constexpr const char* kVeteransKey = "kGoalCurrentVeterans";
  static constexpr const char* kSecondsKey = "kGoalSecondsToFinish";
  // A saved level above this is damage, not play (each level takes 20 minutes or more).
  static constexpr int kHighestLevel = 9999;

  using SceneSingleton<GoalManager>::Instance;
  using SceneSingleton<GoalManager>::InstanceOrNull;

  enum class GoalState { Default = 0, InProgress = 1, Failed = 2, Finished = 3 };

  int currentLevel = 0;
  int neededVeterans = 0;
  int currentVeterans = 0;
  float secondsToFinish = 0.0f;  // seconds left; below zero only for the frame it runs out
  bool isInChallenge = false;
  bool isGems = false;  // the reward on offer is gems, not money
  DateTime currentDate;

  GameObject* popUp = nullptr;
  GameObject* overlayPanel = nullptr;
  GameObject* contentCell = nullptr;
  GameObject* veteransButton = nullptr;
  Text* timeProgressLabel1 = nullptr;
  Text* timeProgressLabel2 = nullptr;
  Text* progressLabel1 = nullptr;
  Text* progressLabel2 = nullptr;
  GameObject* lockedPanel = nullptr;
  Text* descriptionLabel = nullptr;
  GameObject* inProgressPanel = nullptr;
  AnimationCurve showUpCurve;
  float animationSpeed = 10.0f;
  float _animationTimePosition = 5.0f;
  bool isShowingUpPopUp = false;
  bool isFinished = true;

  template <class V>
  void Fields(V& v) {
    v("popUp", popUp);
    v("overlayPanel", overlayPanel);
    v("contentCell", contentCell);
    v("veteransButton", veteransButton);
    v("timeProgressLabel1", timeProgressLabel1);
    v("timeProgressLabel2", timeProgressLabel2);
    v("progressLabel1", progressLabel1);
    v("progressLabel2", progressLabel2);
    v("showUpCurve", showUpCurve);
    v("animationSpeed", animationSpeed);
  }

  GoalManager() = default;
  // A copy carries the scene's settings, not the goal.
  GoalManager(const GoalManager& other);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  GoalState CurrentState() const { return _currentState; }
  // Shows the panels of the state. Failed and Finished show the offer and
  // are kept as Default.
  void SetCurrentState(GoalState state);

  void OnTakeChallenge();
  // Counts one veteran of the running challenge; nothing without one.
  void ProducedVeteran() override;
  void ShowPopUp();
  void onClosePopUp();

  void Load();
  // Does nothing while the catalogue's dontSave is set.
  void Save();

  static int VeteransFor(int level) { return 100 * level + 100; }
  // Seconds a goal of that level allows: 1200 at level 0, 600 more per level.
  static float SecondsFor(int level);
  static int GemsRewardFor(int level) { return 15 + 5 * level; }
  // The money reward of the current level, before the wallet doubles it.
  MoneyUnit MoneyReward() const;

 private:
  void FindWidgets();
  void OfferCurrentLevel();
  void ShowProgress();
  void ShowReward();
  void Complete();
  void EndChallenge(GoalState outcome);

  GoalState _currentState = GoalState::Default;
  Text* numberOfGems_ = nullptr;
  GameObject* gemImage_ = nullptr;
  Text* moneyValueLabel_ = nullptr;
  GameObject* moneyImage_ = nullptr;
  MoneyManager* wallet_ = nullptr;
  Notification::Token savedToken_ = 0;
};

}  // namespace garrison
