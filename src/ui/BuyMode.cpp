/*
 * Turns a buying mode into its stored number and its count of levels. The enum's order is the
 * stored format, from 0 for X1 to 3 for Max, so reordering it would change what saved choices
 * mean.
 */
#include "ui/BuyMode.h"

#include <limits>
#include <string>

#include "economy/SavedValue.h"
#include "platform/Prefs.h"

namespace garrison {

BuyMode BuyModeSetting::Load() {
  const int stored = SavedValue::GetInt(kKey, 0);
  if (stored < 0 || stored > static_cast<int>(BuyMode::Max)) {
    SavedValue::MendInt(kKey, "not a buying mode (" + std::to_string(stored) + ")", 0);
    return BuyMode::X1;
  }
  return static_cast<BuyMode>(stored);
}

void BuyModeSetting::Save(BuyMode mode) {
  PlayerPrefs::SetInt(kKey, static_cast<int>(mode));
}

int BuyModeSetting::Levels(BuyMode mode) {
  switch (mode) {
    case BuyMode::X10:
      return 10;
    case BuyMode::X100:
      return 100;
    case BuyMode::Max:
      // The largest int, so the smaller of this and a stat's remaining levels is the latter;
      // adding to it would overflow.
      return std::numeric_limits<int>::max();
    case BuyMode::X1:
      break;
  }
  return 1;
}

}  // namespace garrison
