// Saved values are untrusted: each bad one is pulled to the nearest sound
// value (or its default) with one error, and every value in range is kept
// exactly as stored.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/EconomyTestSupport.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace garrison {
namespace {

using SavedValuesTest = EconomyTest;

// Each row stores one value under one key, starts the game on it, then checks the loaded state and
// the number of errors logged. Rows that expect 0 errors sit on or inside a limit, such as 16
// areas or level 10, while their neighbours 17 and 11 are pulled back to it.
TEST_F(SavedValuesTest, BadValuesAreMendedWithOneErrorAndGoodOnesKept) {
  struct Case {
    const char* name;
    std::string key;
    // The alternative held here decides the type found under the key, so a row can also store the
    // wrong one, such as the plain 7 under the big-upgrade array's key.
    PrefValue stored;
    // The lambdas capture nothing and get the fixture as an argument, so they read the state of
    // the game just started for their row.
    std::function<void(SavedValuesTest&)> check;
    int errors;
  };
  using T = SavedValuesTest;
  const std::vector<Case> cases = {
      {"no open area", "numberOfOpenedScenarios", 0,
       [](T& t) {
         // The count is raised from 0 to 1, and the price check shows that what depends on the
         // count is also sound after mending.
         EXPECT_EQ(t.catalogue->numberOfOpenedScenarios, 1);
         EXPECT_TRUE(HoldsAmount(t.catalogue->GetGraduationPrice(), 19));
       },
       1},
      {"more areas than exist", "numberOfOpenedScenarios", 17,
       [](T& t) { EXPECT_EQ(t.catalogue->numberOfOpenedScenarios, 16); }, 1},
      {"every area open", "numberOfOpenedScenarios", 16,
       [](T& t) { EXPECT_EQ(t.catalogue->numberOfOpenedScenarios, 16); }, 0},
      {"negative level", "Oil Stationcapacitylvl", -3,
       [](T& t) {
         // A level of -3 becomes 1, not 0, whereas gate 3 below may stay at level 0 without an
         // error and gate 0 may not.
         EXPECT_EQ(t.Area(0).capacity.level, 1);
         EXPECT_TRUE(HoldsAmount(t.Area(0).capacity.GetPrice(), 500));
       },
       1},
      {"level past the cap", "Oil Stationcapacitylvl", 11,
       [](T& t) { EXPECT_EQ(t.Area(0).capacity.level, 10); }, 1},
      {"level at the cap", "Oil Stationcapacitylvl", 10,
       [](T& t) { EXPECT_EQ(t.Area(0).capacity.level, 10); }, 0},
      {"absurd value level", "Oil Stationvaluelvl", 2'000'000'000,
       [](T& t) { EXPECT_EQ(t.Area(0).value.level, UpgradableDouble::kValueCurveTopLevel); }, 1},
      {"seats past their prices", "Airport Towerlevellvl", 500,
       [](T& t) { EXPECT_EQ(t.Airport().level.level, 24); }, 1},
      {"closed gate", "Base Camp_3newQueueBundlelevellvl", 0, [](T& t) { EXPECT_EQ(t.Gate(3).level, 0); }, 0},
      {"first gate closed", "Base Camp_0newQueueBundlelevellvl", 0,
       [](T& t) { EXPECT_EQ(t.Gate(0).level, 1); }, 1},
      {"price factor not a number", "Oil Stationspeedinc", std::string("NaN"),
       [](T& t) { EXPECT_TRUE(HoldsAmount(t.Area(0).speed.GetPrice(), 10)); }, 1},
      {"infinite price factor", "Oil Stationspeedinc", std::string("Infinity"),
       [](T& t) { EXPECT_TRUE(HoldsAmount(t.Area(0).speed.GetPrice(), 10)); }, 1},
      {"negative price factor", "Fuel Pumpspeedinc", std::string("-4"),
       [](T& t) { EXPECT_TRUE(HoldsAmount(t.Area(1).speed.GetPrice(), 20)); }, 1},
      {"area factor out of range", "Oil Stationvalueval_inc", std::string("1E+300"),
       [](T& t) {
         // The factor is a finite number here, yet still refused: value and price must come out as
         // 50 and 100, not scaled by 1E+300.
         EXPECT_EQ(t.Area(0).value.value, 50);
         EXPECT_TRUE(HoldsAmount(t.Area(0).value.GetPrice(), 100));
       },
       1},
      {"negative gate price", "Base Camp_2newQueueBundlebasePrice_baseValueval", std::string("-5"),
       [](T& t) { EXPECT_TRUE(HoldsAmount(t.Gate(2).GetPrice(), 50'000)); }, 1},
      {"money not a number", "totalMoney_baseValueval", std::string("NaN"),
       [](T& t) { EXPECT_TRUE(HoldsAmount(t.wallet->money, 1'500)); }, 1},
      {"negative money", "totalMoney_baseValueval", std::string("-100"),
       [](T& t) { EXPECT_TRUE(HoldsAmount(t.wallet->money, 1'500)); }, 1},
      {"negative offline hours", "k_numberOfOfflineHours", -4,
       [](T& t) { EXPECT_EQ(t.wallet->numberOfOfflineHours, 2); }, 1},
      {"many offline hours", "k_numberOfOfflineHours", 12,
       [](T& t) { EXPECT_EQ(t.wallet->numberOfOfflineHours, 12); }, 0},
      {"unreadable save time", "sysString", std::string("yesterday"),
       [](T& t) { EXPECT_EQ(t.wallet->offlineSecondsPassed, 0); }, 1},
      {"short big-upgrade array", "BigUpgrades_Values", std::vector<std::int32_t>{1, 2, 3},
       [](T& t) {
         // Three stored entries survive, index 8 reads as 0, and the short array costs one error
         // in total, not one for each absent entry.
         EXPECT_EQ(t.bigUpgrades->levels[2], 3);
         EXPECT_EQ(t.bigUpgrades->levels[8], 0);
       },
       1},
      {"long big-upgrade array", "BigUpgrades_Values", std::vector<std::int32_t>(12, 4),
       [](T& t) { EXPECT_EQ(t.bigUpgrades->levels[8], 4); }, 1},
      {"big-upgrade level past 20", "BigUpgrades_Values",
       std::vector<std::int32_t>{0, 0, 0, 0, 0, 0, 0, 99, -1},
       [](T& t) {
         // Entries are mended one by one: 99 drops to 20 and -1 rises to 0, which makes two errors
         // from a single array.
         EXPECT_EQ(t.bigUpgrades->levels[7], 20);
         EXPECT_EQ(t.bigUpgrades->levels[8], 0);
       },
       2},
      {"big upgrades of another type", "BigUpgrades_Values", 7,
       [](T& t) { EXPECT_EQ(t.bigUpgrades->levels[0], 0); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture object, so without this wipe a bad value from an earlier row
    // would still be stored and add its own errors.
    memory.DeleteAll();
    PlayerPrefs::Store().Set(c.key, c.stored);
    // The capture has to exist before the game starts, because the errors are logged while the
    // saved values load.
    LogCapture capture;
    StartGame();
    c.check(*this);
    // Counting after the check includes errors logged by the getters it calls, and exact equality
    // fails on a repeated report as well as on a silent repair.
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), c.errors);
  }
}

}  // namespace
}  // namespace garrison
