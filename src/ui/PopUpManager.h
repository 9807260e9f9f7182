#pragma once
// The three upgrade pop-ups of the base: the area pop-up (value, speed,
// capacity and queue size of one opened area, a level band, paging through
// the opened areas), the arrivals pop-up (airplane interval and seats) and
// the reception pop-up (each check-in gate's speed, and the unlocking of the
// next gate). A tap on a building opens one; while one is on screen it is
// redrawn on every change of money, so each button shows whether it can be
// paid. The three share one `isFinished`: a new one opens once the last has
// started to close.
//
// Sections: set-up · opening and closing · drawing · buying · paging and
// its animation · frame step.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Notification.h"
#include "platform/SceneSingleton.h"
#include "platform/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TimedMoves.h"
#include "ui/AffordRefresh.h"
#include "ui/BulkPurchase.h"
#include "ui/BuyMode.h"
#include "ui/UpgradeRow.h"
#include "world/BuildingPopUps.h"

namespace garrison {

class MoneyManager;
class MoneyUnit;
class QueueBundleModel;
class ScenarioModel;
class SpawnerModel;
class UpgradablePrimitive;

class PopUpManager : public ComponentT<PopUpManager>,
                     public SceneSingleton<PopUpManager>,
                     public BuildingPopUps {
 public:
  static constexpr const char* kClassName = "PopUpManager";
  static constexpr int kQueueCellCount = 20;
  static constexpr int kBandLevels = 25;  // levels per band of the level bar

  using SceneSingleton<PopUpManager>::Instance;
  using SceneSingleton<PopUpManager>::InstanceOrNull;

  // --- scene ---------------------------------------------------------------
  GameObject* scenarioPopUp = nullptr;
  GameObject* spawnerPopUp = nullptr;
  GameObject* queuePopUp = nullptr;
  Text* scenarioTitleLabel = nullptr;
  Text* leftLevelLabel = nullptr;
  Text* rightLevelLabel = nullptr;
  Slider* levelProgressSlider = nullptr;
  Text* priceInfoLabel = nullptr;
  Text* speedInfoLabel = nullptr;
  Text* capacityInfoLabel = nullptr;
  Text* queueInfoLabel = nullptr;
  Image* scenarioThumbnailImage = nullptr;
  Image* leftBtnImage = nullptr;  // its object's Button pages left
  Image* rightBtnImage = nullptr;
  Text* frequencyInfoSpawnerLabel = nullptr;
  Text* capacityInfoSpawnerLabel = nullptr;
  GameObject* frequencySpawnerCell = nullptr;
  GameObject* capacitySpawnerCell = nullptr;
  GameObject* infoPanel = nullptr;
  AnimationCurve showUpCurve;
  float animationSpeed = 4.0f;  // used divided by 10
  AnimationCurve tableViewsCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float tableViewCellTime = 0.4f;  // seconds of one sideways slide

  template <class V>
  void Fields(V& v) {
    v("scenarioPopUp", scenarioPopUp);
    v("spawnerPopUp", spawnerPopUp);
    v("queuePopUp", queuePopUp);
    v("scenarioTitleLabel", scenarioTitleLabel);
    v("leftLevelLabel", leftLevelLabel);
    v("rightLevelLabel", rightLevelLabel);
    v("levelProgressSlider", levelProgressSlider);
    v("priceInfoLabel", priceInfoLabel);
    v("speedInfoLabel", speedInfoLabel);
    v("capacityInfoLabel", capacityInfoLabel);
    v("queueInfoLabel", queueInfoLabel);
    v("scenarioThumbnailImage", scenarioThumbnailImage);
    v("leftBtnImage", leftBtnImage);
    v("rightBtnImage", rightBtnImage);
    v("frequencyInfoSpawnerLabel", frequencyInfoSpawnerLabel);
    v("capacityInfoSpawnerLabel", capacityInfoSpawnerLabel);
    v("frequencySpawnerCell", frequencySpawnerCell);
    v("capacitySpawnerCell", capacitySpawnerCell);
    v("infoPanel", infoPanel);
    v("showUpCurve", showUpCurve);
    v("animationSpeed", animationSpeed);
    v("tableViewsCurve", tableViewsCurve);
    v("tableViewCellTime", tableViewCellTime);
  }

  // --- state ---------------------------------------------------------------
  int currentIndex = 0;
  int currentSpawnerIndex = 0;
  int currentQBundleIndex = 0;
  bool isShowingUpScenario = false;
  bool isShowingUpSpawner = false;
  bool isShowingUpQueneBundle = false;
  bool isFinished = true;
  float _animationTimePosition = 5.0f;  // seconds since the area pop-up's last open or close
  float _animationSpawnerTimePosition = 5.0f;
  float _animationQueueTimePosition = 5.0f;
  bool canMoveSideways = true;
  float animationCorrectionTimer = -10.0f;  // seconds to the end of a page animation; negative when idle
  Text* scenarioDescriptionLabel = nullptr;
  GameObject* priceCell = nullptr;
  GameObject* speedCell = nullptr;
  GameObject* capacityCell = nullptr;
  GameObject* queueCell = nullptr;
  std::array<GameObject*, kQueueCellCount> queueCells{};
  BuyMode buyMode = BuyMode::X1;  // loaded from the store at set-up

  // Only the registered instance sets itself up and draws: a copy's rows
  // would be the original's.
  void Awake() override {
    isInstance_ = SceneSingleton<PopUpManager>::RegisterInstance(this);
    BuildingPopUps::RegisterInstance(this);
  }
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // While the area pop-up is on top: 1-4 press its rows, Left and Right page.
  void OnKeyDown(std::string_view key) override;

  void ShowUpScenario(int index) override;
  void ShowUpSpawner(int index) override;
  void ShowUpQueneBundle(int index) override;
  void OnCloseScenario();
  void OnCloseSpawner();
  void OnCloseQueneBundle();
  void OnLeftScenario();
  void OnRightScenario();

  void OnPriceUpgrade();
  void OnSpeedUpgrade();
  void OnCapacityUpgrade();
  void OnQueueUpgrade();
  void OnFrequencySpawnerUpgrade();
  void OnLevelSpawnerUpgrade();
  void OnQueueBundleUpgrade(int i);
  void onHold() { OnPriceUpgrade(); }
  // The switch at the top of each pop-up: kept in the store, redraws the prices.
  void SetBuyMode(BuyMode mode);

  void UpdateUI();
  void ResetQueueCells();
  bool CanPresentSomething() const;

  void AnimateLeftMove();
  void AnimateRightMove();
  Sequence MoveTowards(GameObject* element, Vector3 target, float duration, float delay);
  Sequence SetPositionWithDelay(GameObject* element, Vector3 target, float delay);
  Sequence ResetUI(float delay);

 private:
  void SetUpAreaRows();
  void SetUpQueueCells();
  void WireClose(GameObject* popUp, void (PopUpManager::*close)());
  // A tap that opens nothing hands the world taps back, unless a pop-up
  // that blocks them is still open.
  static void Refused();
  void ColourArrows();
  ScenarioModel* ShownScenario() const;
  SpawnerModel* ShownSpawner() const;
  QueueBundleModel* ShownQueueBundle() const;
  void DrawScenario(const ScenarioModel& area);
  void DrawSpawner(const SpawnerModel& spawner, const MoneyUnit& money);
  void DrawQueueBundle(const QueueBundleModel& bundle, const MoneyUnit& money);
  // Afford, then pay and raise up to `levels` levels one by one, then the
  // row's own notification; false when not one level was paid for.
  template <class Stat>
  bool Buy(Stat& stat, int levels, bool logWhenShort, const std::function<void()>& notify = {});
  // `row` 0 to 3: value, speed, capacity, queue of the shown area.
  void BuyAreaRow(int row, int levels);
  void BuySpawnerRow(bool seats, int levels);
  void BuyGate(int i, int levels);
  // A row's press in the buying mode: all the planned levels at once; one
  // level as a single press buys it; refused when the money falls short of
  // several.
  static void BuyPlanned(const BulkPurchase& plan, const std::function<void(int)>& buy);
  BulkPurchase AreaPlan(const ScenarioModel& area, int row) const;
  // What row `row`'s `levels` add: "+0.25 per training", "+1 soldier".
  static std::string AreaGain(const ScenarioModel& area, int row, int levels);
  // The rows of the pop-ups requested open, for their times to afford.
  std::vector<UpgradeRow*> ShownRows();
  void SetUpModeSwitches();
  void ColourModeSwitches();
  std::array<GameObject*, 5> AnimatedElements() const;
  // Every element back in its layout, paging allowed again.
  void EndPageAnimation();

  bool isInstance_ = false;
  Text* spawnerTitle_ = nullptr;
  Image* spawnerImage_ = nullptr;
  Text* spawnerDescription_ = nullptr;
  Text* infoTitle_ = nullptr;
  Text* infoSubtitle_ = nullptr;
  UpgradeRow rows_[4];
  UpgradeRow frequencyRow_;
  UpgradeRow seatsRow_;
  std::array<UpgradeRow, kQueueCellCount> queueRows_;
  // Where the reception's first cell hangs from the panel's top edge (its
  // centre's depth) and the cell's size; the panel's authored height is
  // the most it is cut to.
  float queueFirstCellDepth_ = 0.0f;
  Vector2 queueCellSize_{0.0f};
  float queuePanelHeight_ = 0.0f;
  void FitQueuePanel(std::size_t shownCells);
  std::array<std::array<Image*, 4>, 3> modeImages_{};  // per pop-up, per mode
  MoneyManager* wallet_ = nullptr;
  Notification::Token moneyToken_ = 0;
  AffordRefresh affordRefresh_;
  TimedMoves pageMoves_;
};

}  // namespace garrison
