#include "economy/MoneyManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "economy/Formatter.h"
#include "economy/GameItemsDataManager.h"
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
  if (InstanceOrNull() == this) Save();
}

void MoneyManager::OnApplicationQuit() {
  if (InstanceOrNull() == this) Save();
}

void MoneyManager::Load() {
  indexOfOpenedEnvironment = PlayerPrefs::GetInt(kOpenedWorldKey, 0);
  numberOfOfflineHours = PlayerPrefs::GetInt(kOfflineHoursKey, 2);
  if (numberOfOfflineHours < 0) {
    Log::Error(std::string(kOfflineHoursKey) + ": saved " + std::to_string(numberOfOfflineHours) +
               " hours is negative; using 2");
    numberOfOfflineHours = 2;
  }
  LoadMoney();
  if (!PlayerPrefs::HasKey(kGemsKey)) money = money + MoneyUnit::Init(kFirstStartGift, 0);
  gems = PlayerPrefs::GetInt(kGemsKey, 0);
  currentDate = Clock::LocalNow();
  MeasureAbsence();
}

// The wallet is the player's progress: a damaged amount is reported and the
// wallet starts from nothing rather than from a negative balance.
void MoneyManager::LoadMoney() {
  money = MoneyUnit::Init("totalMoney", 0.0);
  money.Load();
  if (money.value >= 0.0 && money.numberOfThreeZeros >= 0) return;
  Log::Error(money._uniqueId + ": saved money " + money.ToString() + " is not a sound amount; using 0");
  money = MoneyUnit::Init("totalMoney", 0.0);
}

void MoneyManager::MeasureAbsence() {
  offlineSecondsPassed = 0.0;
  const std::optional<DateTime> saved = Formatter::PrefGetTimeStamp(kSaveTimeKey);
  if (!saved) return;
  offlineSecondsPassed = Formatter::SecondsSince(*saved, currentDate);
  const double cap = numberOfOfflineHours * kSecondsPerHour;
  if (offlineSecondsPassed > cap) offlineSecondsPassed = cap;
  if (offlineSecondsPassed >= kSecondsPerHour) {
    // Within the cap, so no more hours than numberOfOfflineHours.
    const auto hours = static_cast<std::int64_t>(offlineSecondsPassed / kSecondsPerHour);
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
}

void MoneyManager::Spent(const MoneyUnit& moneySpent) {
  money = money - moneySpent;
  MoneyChangedAction.Raise();
}

void MoneyManager::Earned(const MoneyUnit& moneyEarned) {
  money = money + moneyEarned;
  money = money + moneyEarned;
  MoneyChangedAction.Raise();
}

void MoneyManager::AddBillionMoney() {
  money = money + MoneyUnit::Init(1'000'000'000.0, 0);
  MoneyChangedAction.Raise();
}

void MoneyManager::SpendGems(int gemsSpent) {
  gems = AddGems(gems, -std::int64_t{gemsSpent});
  GemsChangedAction.Raise();
}

void MoneyManager::EarnedGems(int gemsEarned) {
  gems = AddGems(gems, gemsEarned);
  GemsChangedAction.Raise();
}

void MoneyManager::AddOneMoreOfflineHour() {
  if (numberOfOfflineHours < kMostOfflineHours) ++numberOfOfflineHours;
}

}  // namespace garrison
