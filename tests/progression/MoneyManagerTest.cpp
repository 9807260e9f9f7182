/*
 * Checks the wallet across whole game sessions, from the preferences it loads at start to those it
 * writes on Save. StartGame builds the game and points wallet at its money manager, a test then
 * earns, spends or moves the clock, and a further StartGame reads back what was saved. The
 * preferences and the clock outlive a session, so a loop that restarts the game for each case
 * empties the store first, or the previous case would leak in.
 */
#include "economy/MoneyManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "progression/EconomyTestSupport.h"

namespace garrison {
namespace {

// The overspending test counts log entries by this text, so the wording has to match what a
// refused Spent logs.
constexpr const char* kOverspent = "can't spent more money than already has";

using MoneyManagerTest = EconomyTest;

TEST_F(MoneyManagerTest, FirstStartGivesTheGiftOnce) {
  StartGame();
  EXPECT_TRUE(HoldsAmount(wallet->money, 1'500));
  EXPECT_EQ(wallet->money._uniqueId, "totalMoney_baseValue");
  EXPECT_EQ(wallet->gems, 0);
  EXPECT_EQ(wallet->numberOfOfflineHours, 2);
  EXPECT_EQ(wallet->offlineSecondsPassed, 0);

  // 1'500 is stored as 1.5 x 1000^1, with the number and the exponent under separate keys. The
  // default of -1 tells a saved 0 gems from a missing key.
  wallet->Save();
  EXPECT_EQ(PlayerPrefs::GetInt("k_totalGems", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetString("totalMoney_baseValueval"), "1.5");
  EXPECT_EQ(PlayerPrefs::GetInt("totalMoney_baseValuezzo"), 1);
  StartGame();
  EXPECT_TRUE(HoldsAmount(wallet->money, 1'500)) << "no second gift";
}

TEST_F(MoneyManagerTest, EveryIncomeIsCreditedTwice) {
  // The second row pins halves going to the even neighbour: 1.5 -> 2, then 2.5 -> 2. Rounding
  // halves up would end at 3.
  struct Case {
    double wallet;
    double earned;
    double after;
  };
  // 1 + 0.5 rounds to 2, and 2 + 0.5 rounds to 2 again.
  const std::vector<Case> cases = {{1'500, 100, 1'700}, {1, 0.5, 2}, {0, 999, 1'998}};
  StartGame();
  int changes = 0;
  wallet->MoneyChangedAction.Subscribe([&] { ++changes; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wallet) + " + 2 x " + std::to_string(c.earned));
    wallet->money = MoneyUnit::Init("totalMoney", c.wallet);
    changes = 0;
    wallet->Earned(MoneyUnit::Init(c.earned, 0));
    EXPECT_TRUE(HoldsAmount(wallet->money, c.after));
    EXPECT_EQ(wallet->money._uniqueId, "totalMoney_baseValue") << "the wallet keeps its keys";
    EXPECT_EQ(changes, 1);
  }
}

TEST_F(MoneyManagerTest, OverspendingIsRefusedAndReported) {
  StartGame();
  int changes = 0;
  wallet->MoneyChangedAction.Subscribe([&] { ++changes; });
  LogCapture capture;
  EXPECT_FALSE(wallet->Spent(MoneyUnit::Init(2'000, 0)));
  EXPECT_TRUE(HoldsAmount(wallet->money, 1'500));
  EXPECT_EQ(capture.Count(kOverspent), 2);
  // Unlike a refused gem spend, a refused money spend still raises its event.
  EXPECT_EQ(changes, 1) << "the change is announced all the same";

  EXPECT_TRUE(wallet->Spent(MoneyUnit::Init(1'000, 0)));
  EXPECT_TRUE(HoldsAmount(wallet->money, 500));
}

// Play passes the last named suffix ("ee") long before the top levels, and
// the hourly income there reaches exponent 102.
TEST_F(MoneyManagerTest, EveryAmountPlayReachesReloadsExactly) {
  for (const int zeros : {0, 1, 2, 10, 11, 12, 34, 102}) {
    // Both values are exact in binary, so they can be compared with EXPECT_EQ. 0.25 also requires
    // that value and exponent come back as a pair: rescaling 0.25 x 1000^2 to 250 x 1000^1 would
    // fail.
    for (const double value : {3.5, 0.25}) {
      SCOPED_TRACE(std::to_string(value) + " x 1000^" + std::to_string(zeros));
      memory.DeleteAll();
      StartGame();
      wallet->money.value = value;
      wallet->money.numberOfThreeZeros = zeros;
      wallet->Save();
      LogCapture capture;
      StartGame();
      EXPECT_EQ(wallet->money.value, value);
      EXPECT_EQ(wallet->money.numberOfThreeZeros, zeros);
      EXPECT_EQ(capture.CountLevel(LogLevel::Error), 0);
      EXPECT_EQ(PlayerPrefs::GetInt("totalMoney_baseValuezzo"), zeros) << "nothing is saved back";
    }
  }
}

TEST_F(MoneyManagerTest, ANegativeExponentInTheSaveReadsNothing) {
  // With the gem count stored this is not a first start. Otherwise the gift of 1'500 would hide
  // that the 7 was dropped along with its exponent.
  PlayerPrefs::SetInt("k_totalGems", 0);
  PlayerPrefs::SetString("totalMoney_baseValueval", "7");
  PlayerPrefs::SetInt("totalMoney_baseValuezzo", -1);
  LogCapture capture;
  StartGame();
  EXPECT_TRUE(HoldsAmount(wallet->money, 0));
  EXPECT_EQ(wallet->money.numberOfThreeZeros, 0);
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
  EXPECT_TRUE(capture.ContainsFragment("totalMoney_baseValue: saved money"));
}

TEST_F(MoneyManagerTest, GemsAndWorldNotifications) {
  StartGame();
  int gemChanges = 0;
  int pathChanges = 0;
  wallet->GemsChangedAction.Subscribe([&] { ++gemChanges; });
  // This event is static and outlives the wallet, so the handler, which refers to a local counter,
  // must be removed before the test returns.
  const auto token = MoneyManager::scenarioPathChangeNotify.Subscribe([&] { ++pathChanges; });
  wallet->EarnedGems(20);
  EXPECT_TRUE(wallet->SpendGems(15));
  EXPECT_FALSE(wallet->SpendGems(6)) << "no more gems than there are";
  wallet->ScenarioPathChanged();
  MoneyManager::scenarioPathChangeNotify.Unsubscribe(token);
  EXPECT_EQ(wallet->gems, 5);
  EXPECT_EQ(gemChanges, 2);
  EXPECT_EQ(pathChanges, 1);

  wallet->AddBillionMoney();
  EXPECT_TRUE(HoldsAmount(wallet->money, 1'000'001'500)) << "added once";
}

TEST_F(MoneyManagerTest, OfflineHoursGrowToEight) {
  StartGame();
  wallet->numberOfOfflineHours = 7;
  wallet->AddOneMoreOfflineHour();
  EXPECT_EQ(wallet->numberOfOfflineHours, 8);
  wallet->AddOneMoreOfflineHour();
  EXPECT_EQ(wallet->numberOfOfflineHours, 8);
}

TEST_F(MoneyManagerTest, AbsenceIsMeasuredFromTheLastSave) {
  struct Case {
    const char* name;
    double absence;  // seconds, negative for a clock set back
    int storedHours;
    double paid;
    int hoursAfter;
  };
  // Pay is capped by the stored hours: 5 h against 2 stored gives 2 x 3'600 = 7'200. The last two
  // rows start above eight hours and lose some, 12 h away taking two and 3 h taking one, but the
  // pay still uses the full 12 stored.
  const std::vector<Case> cases = {
      {"10 s", 10, 2, 0, 2},
      {"19.9 s", 19.9, 2, 0, 2},
      {"30 min", 1'800, 2, 1'800, 2},
      {"5 h, two hours paid", 5 * 3'600, 2, 7'200, 2},
      {"clock set back an hour", -3'600, 2, 0, 2},
      {"12 h with 12 hours stored", 12 * 3'600, 12, 43'200, 10},
      {"3 h with 12 hours stored", 3 * 3'600, 12, 10'800, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memory.DeleteAll();
    clock.Set(kNewYear);
    StartGame();
    wallet->numberOfOfflineHours = c.storedHours;
    wallet->Save();
    // The session ends before the clock moves, so the time away passes with no game running.
    scene.reset();
    clock.AdvanceSeconds(c.absence);
    StartGame();
    EXPECT_DOUBLE_EQ(wallet->offlineSecondsPassed, c.paid);
    EXPECT_EQ(wallet->numberOfOfflineHours, c.hoursAfter);
  }
}

TEST_F(MoneyManagerTest, AbsenceIsTakenInLocalTime) {
  // If one side of the subtraction missed the offset, the result would be off by 3'600 either way:
  // 5'400 or -1'800 instead of 1'800.
  clock.SetOffsetSeconds(3'600);
  StartGame();
  wallet->Save();
  scene.reset();
  clock.AdvanceSeconds(1'800);
  StartGame();
  EXPECT_DOUBLE_EQ(wallet->offlineSecondsPassed, 1'800);
  wallet->ResetOfflineSecconds();
  EXPECT_EQ(wallet->offlineSecondsPassed, 0);
}

}  // namespace
}  // namespace garrison
