#pragma once
// The nine permanent upgrades bought with gems: their levels (0 to 20), kept
// in the store under "BigUpgrades_Values", and the effect every other system
// reads through GetMultiplierFor. A level bought counts at once everywhere,
// as the multiplier is read afresh at each use.
//
// Its pop-up ("BigUpgradesPopUp", opened from the heads-up display) lists the
// nine as cells "BigUpgradeCell0" ... "BigUpgradeCell8" copied from the
// pop-up's "TableCellPanel": level, effect, and the gem price of the next
// level, bought with the cell's "ActionButton".

#include <array>

#include "economy/BigUpgradeFactors.h"
#include "economy/BigUpgradeType.h"
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Notification.h"
#include "platform/SceneSingleton.h"

namespace garrison {

class BigUpgradesManager : public ComponentT<BigUpgradesManager>,
                           public SceneSingleton<BigUpgradesManager>,
                           public BigUpgradeFactors {
 public:
  static constexpr const char* kClassName = "BigUpgradesManager";
  static constexpr const char* kLevelsKey = "BigUpgrades_Values";
  static constexpr int kUpgradeCount = static_cast<int>(BigUpgradeType::Count);
  static constexpr int kMaxLevel = 20;

  using SceneSingleton<BigUpgradesManager>::Instance;
  using SceneSingleton<BigUpgradesManager>::InstanceOrNull;

  // Gem price of the next level: prices[type][level].
  static const std::array<std::array<int, kMaxLevel>, kUpgradeCount> prices;

  std::array<int, kUpgradeCount> levels{};  // indexed by BigUpgradeType

  GameObject* bigUpgradesPopUp = nullptr;
  std::array<GameObject*, 10> upgradesCells{};  // slots 0 to 8 are the cells made at start
  AnimationCurve showUpCurve;
  float animationSpeed = 10.0f;
  float _animationTimePosition = 5.0f;  // seconds since the slide started
  bool isShowingUpPopUp = false;
  bool isFinished = true;            // free to be shown again
  Notification UpgradeBoughtAction;  // after each level bought with gems (the purchase sound listens)

  template <class V>
  void Fields(V& v) {
    v("bigUpgradesPopUp", bigUpgradesPopUp);
    v("showUpCurve", showUpCurve);
    v("animationSpeed", animationSpeed);
  }

  BigUpgradesManager() = default;
  // A copy carries the levels and the scene's settings, not the cells.
  BigUpgradesManager(const BigUpgradesManager& other);

  // The levels load here rather than in Start: the catalogue's payouts and
  // the offline earnings read them from the first Start on, in any order.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  int GetMultiplierFor(BigUpgradeType upgradeType) const override;

  void Load();
  // Does nothing while the catalogue's dontSave is set.
  void Save() override;

  void OnClick();
  void onClosePopUp();
  // Buys the next level of big upgrade i for gems.
  void OnUpgrade(int i);
  void ResetUpgradeCells();
  void UpdateUI();

 private:
  void MakeCells();

  Notification::Token gemsToken_ = 0;
};

}  // namespace garrison
