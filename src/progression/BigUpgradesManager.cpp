#include "progression/BigUpgradesManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "economy/GameItemsDataManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace garrison {

void BigUpgradesManager::Awake() {
  if (!RegisterInstance(this)) {
    Log::Warning("A second BigUpgradesManager is ignored");
    return;
  }
  Load();
}

void BigUpgradesManager::OnApplicationPause(bool /*paused*/) {
  if (InstanceOrNull() == this) Save();
}

void BigUpgradesManager::OnApplicationQuit() {
  if (InstanceOrNull() == this) Save();
}

int BigUpgradesManager::GetMultiplierFor(BigUpgradeType upgradeType) const {
  const int index = static_cast<int>(upgradeType);
  if (index < 0 || index >= kUpgradeCount) {
    Log::Error("BigUpgradesManager: no big upgrade " + std::to_string(index));
    return 0;
  }
  const int level = levels[static_cast<std::size_t>(index)];
  return upgradeType == BigUpgradeType::BusSeats ? level : 5 * level;
}

int BigUpgradesManager::MultiplierFor(BigUpgradeType upgradeType) {
  const BigUpgradesManager* manager = Instance();
  return manager != nullptr ? manager->GetMultiplierFor(upgradeType) : 0;
}

// The array is the player's gem purchases: a damaged one keeps every level
// it still holds rather than starting over.
void BigUpgradesManager::Load() {
  levels.fill(0);
  if (!PlayerPrefs::HasKey(kLevelsKey)) return;
  const std::vector<std::int32_t> stored = PlayerPrefs::GetIntArray(kLevelsKey);
  if (stored.size() != levels.size()) {
    Log::Error(std::string(kLevelsKey) + " holds " + std::to_string(stored.size()) + " levels instead of " +
               std::to_string(levels.size()) +
               "; the missing ones start at 0 and the extra ones are dropped");
  }
  const std::size_t kept = std::min(stored.size(), levels.size());
  for (std::size_t i = 0; i < kept; ++i) {
    const int clamped = std::clamp<int>(stored[i], 0, kMaxLevel);
    if (clamped != stored[i]) {
      Log::Error(std::string(kLevelsKey) + "[" + std::to_string(i) + "] holds level " +
                 std::to_string(stored[i]) + ", outside 0.." + std::to_string(kMaxLevel) + "; using " +
                 std::to_string(clamped));
    }
    levels[i] = clamped;
  }
}

void BigUpgradesManager::Save() {
  if (GameItemsDataManager::SavingStopped()) return;
  PlayerPrefs::SetIntArray(kLevelsKey, std::vector<std::int32_t>(levels.begin(), levels.end()));
}

}  // namespace garrison
