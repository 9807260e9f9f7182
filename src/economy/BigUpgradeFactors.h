#pragma once
// What the economy and the world ask of the permanent upgrades: the
// multiplier each one adds, and to keep the levels with the base's
// periodic save. The big-upgrades manager implements it and
// registers itself when it wakes (RegisterInstance); the first one stays,
// and a scene teardown forgets it.

#include "economy/BigUpgradeType.h"
#include "platform/SceneSingleton.h"

namespace garrison {

class BigUpgradeFactors : public SceneSingleton<BigUpgradeFactors> {
 public:
  static constexpr const char* kClassName = "BigUpgradesManager";

  virtual ~BigUpgradeFactors() = default;

  // Seats: the level itself (extra seats). Every other kind: 5 per level, a
  // whole percentage.
  virtual int GetMultiplierFor(BigUpgradeType upgradeType) const = 0;
  // GetMultiplierFor of the scene's manager; 0 (no upgrade) when there is
  // none, which Instance reports.
  static int MultiplierFor(BigUpgradeType upgradeType) {
    const BigUpgradeFactors* factors = Instance();
    return factors != nullptr ? factors->GetMultiplierFor(upgradeType) : 0;
  }
  virtual void Save() = 0;
};

}  // namespace garrison
