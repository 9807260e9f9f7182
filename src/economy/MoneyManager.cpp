/*
 * Keeps the player's money and gems in memory and moves them to and from the preferences. Awake
 * registers the instance before loading; Load mends damaged values, adds the first-start gift and
 * then measures the absence. Spending and earning change the balances and raise a notification,
 * but reach the store only at the next Save. Money notifications pass through MoneyChanged, which
 * a live HeldChanges postpones.
 */
#include "economy/MoneyManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "economy/Formatter.h"
#include "economy/GameItemsDataManager.h"
#include "economy/SavedValue.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace garrison {
namespace {

constexpr double kSecondsPerHour = 3600.0;
// Shorter absences earn nothing.
constexpr double kShortestPaidAbsence = 20.0;
constexpr int kMostOfflineHours = 8;
// Gems come from a save too: a balance at the edge of the int range stays
// there instead of wrapping around.
int AddGems(int balance, std::int64_t change) {
  // The sum is made in 64 bits before clamping: 2147483647 plus 1 is 2147483648 there and comes
  // back as 2147483647.
  return static_cast<int>(std::clamp<std::int64_t>(balance + change, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

void MoneyManager::Awake() {
  if (!RegisterInstance(this)) {
    Log::Warning("A second MoneyManager is ignored");
    return;
  }
  Load();
}

void MoneyManager::OnApplicationPause(bool /*paused*/) {
  // A second instance has not loaded, so saving its default balances would overwrite the real
  // ones. The flag is ignored: resuming saves as well.
  if (InstanceOrNull() == this) Save();
}

void MoneyManager::OnApplicationQuit() {
  if (InstanceOrNull() == this) Save();
}

void MoneyManager::Load() {
  indexOfOpenedEnvironment = SavedValue::GetInt(kOpenedWorldKey, 0);
  numberOfOfflineHours = SavedValue::GetInt(kOfflineHoursKey, 2);
  if (numberOfOfflineHours < 0) {
    SavedValue::MendInt(kOfflineHoursKey,
                        "saved " + std::to_string(numberOfOfflineHours) + " hours is negative", 2);
    numberOfOfflineHours = 2;
  }
  LoadMoney();
  // LoadMoney replaces money, so the gift must come after it. Save writes the gems key, so later
  // starts find it and add no gift.
  if (!PlayerPrefs::HasKey(kGemsKey)) money = money + MoneyUnit::Init(kFirstStartGift, 0);
  gems = SavedValue::GetInt(kGemsKey, 0);
  if (gems < 0) {
    SavedValue::MendInt(kGemsKey, "saved " + std::to_string(gems) + " gems is negative", 0);
    gems = 0;
  }
  currentDate = Clock::LocalNow();
  MeasureAbsence();
}

// The wallet is the player's progress: a damaged amount is reported and the
// wallet starts from nothing rather than from a negative or unreadable
// balance. Every amount play can reach reloads exactly; an exponent past
// them is pulled back to the largest.
void MoneyManager::LoadMoney() {
  const MoneyUnit nothing = MoneyUnit::Init("totalMoney", 0.0);
  money = nothing;
  const std::string mantissaKey = money._uniqueId + "val";
  const std::string exponentKey = money._uniqueId + "zzo";
  const auto mend = [&](const std::string& problem, const MoneyUnit& sound) {
    Log::Error(money._uniqueId + ": saved money " + problem + "; using " + sound.ToString());
    money = sound;
    money.Save();
  };

  // Both types are checked before money.Load(), which would keep the current amount for an
  // unreadable key without mending it. A missing key is no damage and counts as 0.
  if (const std::optional<PrefValue> mantissa = PlayerPrefs::Store().Get(mantissaKey)) {
    const std::string* text = std::get_if<std::string>(&*mantissa);
    if (text == nullptr || !Formatter::TryParseDouble(*text)) {
      return mend(SavedValue::Describe(*mantissa) + " is not a number", nothing);
    }
  }
  const std::optional<PrefValue> exponent = PlayerPrefs::Store().Get(exponentKey);
  if (exponent && !std::holds_alternative<std::int32_t>(*exponent)) {
    // A stored mantissa has passed the check above, so it is kept at exponent 0: a saved 12.5
    // stays 12.5 with no groups.
    MoneyUnit sound = nothing;
    sound.value = Formatter::GetDouble(mantissaKey);
    return mend("exponent " + SavedValue::Describe(*exponent) + " is not an int", sound);
  }
  money.Load();
  if (money.value < 0.0 || money.numberOfThreeZeros < 0)
    return mend(money.ToString() + " is not a sound amount", nothing);
  // The limit is 308 / 3 + 3 = 105, so a saved exponent of 200 becomes 105 with its mantissa kept.
  if (money.numberOfThreeZeros > kLargestMoneyExponent) {
    MoneyUnit sound = money;
    sound.numberOfThreeZeros = kLargestMoneyExponent;
    mend(money.ToString() + " is past the largest exponent, " + std::to_string(kLargestMoneyExponent), sound);
  }
}

void MoneyManager::MeasureAbsence() {
  offlineSecondsPassed = 0.0;
  const std::optional<DateTime> saved = Formatter::PrefGetTimeStamp(kSaveTimeKey);
  if (!saved) return;
  offlineSecondsPassed = Formatter::SecondsSince(*saved, currentDate);
  // With 2 hours allowed, an absence of 5 hours (18000 s) is cut to 7200 s.
  const double cap = numberOfOfflineHours * kSecondsPerHour;
  if (offlineSecondsPassed > cap) offlineSecondsPassed = cap;
  if (offlineSecondsPassed >= kSecondsPerHour) {
    // Within the cap, so no more hours than numberOfOfflineHours.
    const auto hours = static_cast<std::int64_t>(offlineSecondsPassed / kSecondsPerHour);
    // An allowance above 10 hours shrinks with use, but not below 10: from 12, a 12-hour absence
    // leaves 10 and a 5-hour one leaves 11. The absence itself was capped with the allowance
    // before this cut.
    if (hours > 10) {
      numberOfOfflineHours -= static_cast<int>(hours - 10);
    } else if (numberOfOfflineHours >= 11) {
      numberOfOfflineHours -= 1;
    }
  } else if (offlineSecondsPassed < kShortestPaidAbsence) {
    // Also a clock set back, which gives a negative span.
    offlineSecondsPassed = 0.0;
  }
}

void MoneyManager::Save() {
  if (GameItemsDataManager::SavingStopped()) return;
  Formatter::PrefSetTimeStamp(kSaveTimeKey, Clock::UtcNow());
  PlayerPrefs::SetInt(kOpenedWorldKey, indexOfOpenedEnvironment);
  PlayerPrefs::SetInt(kOfflineHoursKey, numberOfOfflineHours);
  PlayerPrefs::SetInt(kGemsKey, gems);
  money.Save();
  SavedAction.Raise();
}

MoneyManager::HeldChanges::HeldChanges(MoneyManager& wallet) : wallet_(wallet) {
  ++wallet_.heldChanges_;
}

MoneyManager::HeldChanges::~HeldChanges() {
  // Holds nest, so an inner one ending only lowers the count. The flag is cleared before raising;
  // otherwise a listener that takes a hold of its own would raise the notification again when that
  // hold ends.
  if (--wallet_.heldChanges_ == 0 && wallet_.changedWhileHeld_) {
    wallet_.changedWhileHeld_ = false;
    wallet_.MoneyChangedAction.Raise();
  }
}

void MoneyManager::MoneyChanged() {
  if (heldChanges_ > 0) {
    changedWhileHeld_ = true;
    return;
  }
  MoneyChangedAction.Raise();
}

bool MoneyManager::Spent(const MoneyUnit& moneySpent) {
  // Tested before the subtraction replaces money. CanPay and operator- align the amounts the same
  // way, so the answer matches what the subtraction does.
  const bool paid = MoneyUnit::CanPay(money, moneySpent);
  money = money - moneySpent;
  MoneyChanged();
  return paid;
}

void MoneyManager::Earned(const MoneyUnit& moneyEarned) {
  money = money + moneyEarned;
  money = money + moneyEarned;
  earnedSinceWake = earnedSinceWake + moneyEarned + moneyEarned;
  MoneyChanged();
}

void MoneyManager::AddBillionMoney() {
  money = money + MoneyUnit::Init(1'000'000'000.0, 0);
  MoneyChanged();
}

bool MoneyManager::SpendGems(int gemsSpent) {
  // A negative price is refused too, since subtracting it would add gems.
  if (gemsSpent < 0 || gems < gemsSpent) {
    Log::Error("can't spend " + std::to_string(gemsSpent) + " gems of " + std::to_string(gems));
    return false;
  }
  gems -= gemsSpent;
  GemsChangedAction.Raise();
  return true;
}

void MoneyManager::EarnedGems(int gemsEarned) {
  gems = AddGems(gems, gemsEarned);
  GemsChangedAction.Raise();
}

void MoneyManager::AddOneMoreOfflineHour() {
  if (numberOfOfflineHours < kMostOfflineHours) ++numberOfOfflineHours;
}

}  // namespace garrison
