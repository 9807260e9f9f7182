/*
 * Prices a whole-number stat from its level and leaves `value` alone. Load() restores the factor
 * and the level first, because RecalculatePrice() derives the price from them.
 */
#include "economy/UpgradableInt.h"

#include "economy/Formatter.h"
#include "platform/Prefs.h"

namespace garrison {

void UpgradableInt::RecalculatePrice() {
  if (type != UpgradeType::TrainingNone) {
    const MoneyUnit price = TablePrice();
    // Copying just the two numbers leaves basePrice its own key stem.
    basePrice.value = price.value;
    basePrice.numberOfThreeZeros = price.numberOfThreeZeros;
    _currentPrice = basePrice;
    return;
  }
  _currentPrice = basePrice;
  // Level 1 pays basePrice; with 100 and factor 2, level 3 pays 400.
  for (int step = 1; step < level; ++step)
    _currentPrice = _currentPrice * priceIncrement;
}

void UpgradableInt::Load() {
  value = PlayerPrefs::GetInt(_uniqueId + "val", value);
  valueIncrement = Formatter::PrefGetDouble(_uniqueId + "val_inc", valueIncrement);
  LoadBasePrice();
  priceIncrement = LoadFactor(_uniqueId + "inc", priceIncrement);
  level = LoadLevel(_uniqueId + "lvl");
  RecalculatePrice();
  // The key contains queueName as it stands before loading, so it must match the name held at
  // saving.
  queueName = PlayerPrefs::GetString(_uniqueId + queueName + "_queeue_name", queueName);
}

void UpgradableInt::Save() {
  PlayerPrefs::SetInt(_uniqueId + "val", value);
  Formatter::PrefSetDouble(_uniqueId + "val_inc", valueIncrement);
  basePrice.Save();
  Formatter::PrefSetDouble(_uniqueId + "inc", priceIncrement);
  PlayerPrefs::SetInt(_uniqueId + "lvl", level);
  PlayerPrefs::SetString(_uniqueId + queueName + "_queeue_name", queueName);
}

}  // namespace garrison
