#pragma once
// The short boosts the base offers now and then, and their clock.
//
// For each boost, `resetTimers` counts down to its next offer and `timers`
// counts down its run, both once a second in scaled time and also while the
// app has no focus. A due offer slides its panel into the offer column
// ("BoostsPanel"); a tap on the panel opens the boost pop-up
// ("BoostPopUp"), whose "Get" grants the boost at once and whose close
// button declines it; either way the boost rests before it is offered
// again. The free pass and double efficiency show a timer panel in the
// timer column ("TimersPanel") while they run. The investor's offer comes
// with its car (InvestorBonusManager), the extra soldiers with their own
// transport (AdditionalStudentsManager).
//
// The rest of the game asks whether the free pass and double efficiency
// run.

#include <array>
#include <string_view>
#include <vector>

#include "economy/BoostType.h"
#include "economy/Customization.h"
#include "economy/MoneyUnit.h"
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/SceneSingleton.h"
#include "world/InstaEntryBoost.h"
#include "world/TrainingBoost.h"

namespace garrison {

class RectTransform;
class Slider;
class Text;

class BoostsController : public ComponentT<BoostsController>,
                         public SceneSingleton<BoostsController>,
                         public TrainingBoost,
                         public InstaEntryBoost {
 public:
  static constexpr const char* kClassName = "BoostsController";
  static constexpr int kBoostCount = static_cast<int>(BoostType::Count);
  // The free pass lets soldiers straight through only while it has more than this left, seconds.
  static constexpr float kInstaEntrySafeTime = 6.0f;
  // A crowd brings the free-pass offer this close, seconds.
  static constexpr float kProposedInstaEntryTime = 5.0f;
  static constexpr float kTrainingDoubleTime = 120.0f;  // seconds double efficiency runs
  static constexpr float kInstaEntryTime = 30.0f;       // seconds the free pass runs
  static constexpr float kPopUpHeight = 600.0f;         // pixels of the boost pop-up
  static constexpr float kPanelSpeed = 3.1f;  // share of the way to its slot a panel covers per second
  // Seconds the offers stay where they are after one leaves the column, so
  // a quick second tap does not land on the panel that moved up under it.
  static constexpr float kColumnHoldSeconds = 1.5f;
  static constexpr const char* kGetText = "Get";

  using SceneSingleton<BoostsController>::Instance;
  using SceneSingleton<BoostsController>::InstanceOrNull;

  // --- from the scene -------------------------------------------------------
  GameObject* instaParticlesAnimation = nullptr;  // shown while the free pass runs
  GameObject* examplePanel = nullptr;             // its children mark the offer column's slots
  GameObject* exampleTimerPanel = nullptr;        // its children mark the timer column's slots
  GameObject* popUp = nullptr;                    // "BoostPopUp"
  GameObject* offlineEarningPopUp = nullptr;      // "OfflineHoursPopUp"
  GameObject* overlayUp = nullptr;                // dims the base while a pop-up is open
  AnimationCurve showUpCurve;                     // easing of the pop-up slides over their time
  float animationSpeed = 4.0f;                    // pop-up slide speed, divided by 10 in use

  // --- found and built before the first frame -------------------------------
  Slider* offlineSlider = nullptr;
  Text* titleLbl = nullptr;
  Text* subtitleLbl = nullptr;
  GameObject* moneyPanel = nullptr;
  Text* moneyLbl = nullptr;
  std::vector<RectTransform*> examplePositions;
  std::vector<RectTransform*> exampleTimerPositions;
  GameObject* templatePanel = nullptr;  // "BoostPanel"
  GameObject* boostsPanel = nullptr;    // "BoostsPanel"
  std::array<GameObject*, kBoostCount> panels{};
  GameObject* templateTimerPanel = nullptr;  // "TimerPanel"
  GameObject* timersPanel = nullptr;         // "TimersPanel"
  std::array<GameObject*, kBoostCount> timerPanels{};
  std::vector<GameObject*> currentPanels;       // offers on screen, top to bottom
  std::vector<GameObject*> currentTimerPanels;  // running boosts on screen, top to bottom

  // --- state ------------------------------------------------------------------
  // Seconds until each boost is offered again; 0 or less: no offer pending.
  // The very array Customization holds, so the countdowns outlive a scene.
  std::array<float, kBoostCount>& resetTimers = Customization::boostResetTimers;
  std::array<float, kBoostCount> timers{};     // seconds each boost still runs; > 0: running
  float _animationTimePosition = 5.0f;         // seconds since the boost pop-up opened or closed
  float _animationOfflineTimePosition = 5.0f;  // the same for the offline-hours pop-up
  bool isShowingUpPopUp = false;
  bool isOfflineEarningPopUp = false;
  bool isFinished = true;         // the boost pop-up is away and world taps are back
  bool isOfflineFinished = true;  // the same for the offline-hours pop-up
  float tickTimer = 1.0f;         // seconds to the next one-second tick
  int selectedBoostIndex = -1;    // the boost in the pop-up; -1: none
  float columnHold = 0.0f;        // seconds before the offers close the gap one left
  MoneyUnit tempMoneyBonus;       // drawn when a money boost's pop-up opens; credited by Earned

  template <class V>
  void Fields(V& v) {
    v("instaParticlesAnimation", instaParticlesAnimation);
    v("examplePanel", examplePanel);
    v("exampleTimerPanel", exampleTimerPanel);
    v("popUp", popUp);
    v("offlineEarningPopUp", offlineEarningPopUp);
    v("overlayUp", overlayUp);
    v("showUpCurve", showUpCurve);
    v("animationSpeed", animationSpeed);
  }

  BoostsController() = default;
  // A copy keeps the scene's settings; its panels are built anew.
  BoostsController(const BoostsController& other);

  // Registers, then builds the columns and readies the pop-ups.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // Return takes the offer on top: the boost, or the offline reward.
  void OnKeyDown(std::string_view key) override;

  // --- the boost pop-up -----------------------------------------------------
  // Opens the pop-up for boost 1 to 5; a money boost draws its amount now.
  void OnBoost(int type);
  // "Get": grants at once; nothing here shows an advertisement.
  void OnWatchAd();
  void WatchAdSuccess(bool success);
  // Declines the selected boost.
  void OnClose();
  void OnCloseAllPopups();
  void ShowInvestorBoost();
  void OnInvestorTouch();

  // --- the offline-hours pop-up ---------------------------------------------
  void OnOfflineEarning();
  void OnCloseOffline();
  void OnWatchOfflineEarning();
  void WatchOfflineAdSuccess(bool success);
  void ClearOfflineBoostIfAvailable();

  // --- questions from the base ----------------------------------------------
  // Brings the free-pass offer forward to 5 seconds, unless the free pass
  // runs or its offer is that close already.
  void ProposeInstaEtnry() override;
  bool IsInstaEntry() const override;
  // More than 6 seconds of the free pass left.
  bool IsInstaEntrySafe() const override;
  bool IsDoubleTraining() const override;

  // What "Get" adds to the wallet for the open money boost: the drawn
  // amount as Earned credits it (twice), which is what the pop-up shows.
  MoneyUnit ShownMoneyBonus() const;

 private:
  void BuildPanels();
  void SetUpWatchButton(GameObject* popUpRoot);
  void Tick();
  void Offer(int index);
  void StartTimer(int index, float seconds);
  void ShowTimeLeft(int index);
  void ClosePopUp();
  void UpdateOfflineSlider();
  // Panels of `column` ease toward the slots of `slots` by their list position.
  static void EaseColumn(const std::vector<GameObject*>& column, const std::vector<RectTransform*>& slots,
                         float dt);
};

}  // namespace garrison
