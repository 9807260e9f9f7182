/*
 * Holds the pricing and loading rules shared by the whole-number and real-number stats.
 * TablePrice() reads the next price from the fixed tables, while the load helpers check saved
 * numbers before the stats recalculate from them. HighestLevel() is virtual, so LoadLevel() and
 * LimitMaxLevelToPrices() follow a subclass's own top.
 */
#include "economy/UpgradablePrimitive.h"

#include <algorithm>
#include <cmath>

#include "economy/BigUpgradeFactors.h"
#include "economy/Formatter.h"
#include "economy/SavedValue.h"
#include "economy/UpgradesManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace garrison {

int UpgradablePrimitive::GetLevel() const {
  if (type == UpgradeType::BusCapacity)
    return level + BigUpgradeFactors::MultiplierFor(BigUpgradeType::BusSeats);
  return level;
}

int UpgradablePrimitive::HighestLevel() const {
  return UpgradesManager::HighestLevel(type);
}

void UpgradablePrimitive::LimitMaxLevelToPrices() {
  maxLevel = std::min(maxLevel, HighestLevel());
}

MoneyUnit UpgradablePrimitive::TablePrice() const {
  if (level >= UpgradesManager::HighestLevel(type)) return MoneyUnit::Init(0.0, 0);
  // Capacity at level 2 with factor 1.5 costs 1'500 x 1.5 = 2'250.
  return UpgradesManager::GetValueFor(type, level) * priceIncrement;
}

int UpgradablePrimitive::LoadLevel(const std::string& key) const {
  const int stored = SavedValue::GetInt(key, level);
  // The outer max keeps the upper bound from falling below minLevel, which std::clamp requires. A
  // BusFrequency stat saved at level 60 comes back as 52 if maxLevel is no lower.
  const int top = std::max(minLevel, std::min(maxLevel, HighestLevel()));
  const int sound = std::clamp(stored, minLevel, top);
  if (sound != stored) {
    SavedValue::MendInt(key,
                        "saved level " + std::to_string(stored) + " is outside " + std::to_string(minLevel) +
                            ".." + std::to_string(top),
                        sound);
  }
  return sound;
}

double UpgradablePrimitive::LoadFactor(const std::string& key, double current) const {
  const double stored = Formatter::PrefGetDouble(key, current);
  // NaN fails the first test and infinity the second.
  if (stored > 0.0 && std::isfinite(stored)) return stored;
  Log::Error(key + ": saved factor " + Formatter::DoubleToString(stored) +
             " is not a positive number; using " + Formatter::DoubleToString(current));
  return current;
}

void UpgradablePrimitive::LoadBasePrice() {
  // Load() overwrites basePrice in place, so the fallback is copied first.
  const MoneyUnit before = basePrice;
  basePrice.Load();
  if (basePrice.value >= 0.0 && basePrice.numberOfThreeZeros >= 0) return;
  Log::Error(basePrice._uniqueId + ": saved price " + basePrice.ToString() +
             " is not a sound amount; using " + before.ToString());
  basePrice = before;
}

}  // namespace garrison
