#pragma once
// The nine permanent upgrades bought with gems: their levels (0 to 20), kept
// in the store under "BigUpgrades_Values", and the effect every other system
// reads through GetMultiplierFor. A level bought counts at once everywhere,
// as the multiplier is read afresh at each use.

#include <array>

#include "platform/Component.h"
#include "platform/SceneSingleton.h"
#include "progression/BigUpgradeType.h"

namespace garrison {

class BigUpgradesManager : public ComponentT<BigUpgradesManager>, public SceneSingleton<BigUpgradesManager> {
 public:
  static constexpr const char* kClassName = "BigUpgradesManager";
  static constexpr const char* kLevelsKey = "BigUpgrades_Values";
  static constexpr int kUpgradeCount = static_cast<int>(BigUpgradeType::Count);
  static constexpr int kMaxLevel = 20;

  std::array<int, kUpgradeCount> levels{};  // indexed by BigUpgradeType

  // The levels load here rather than in Start: the catalogue's payouts and
  // the offline earnings read them from the first Start on, in any order.
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Seats: the level itself (extra seats). Every other kind: 5 per level, a
  // whole percentage.
  int GetMultiplierFor(BigUpgradeType upgradeType) const;
  // GetMultiplierFor of the scene's manager; 0 (no upgrade) when there is
  // none, which Instance reports.
  static int MultiplierFor(BigUpgradeType upgradeType);

  void Load();
  // Does nothing while the catalogue's dontSave is set.
  void Save();
};

}  // namespace garrison
