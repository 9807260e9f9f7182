// Saved values are untrusted: each bad one is pulled to the nearest sound
// value (or its default) with one error, and every value in range is kept
// exactly as stored.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/Formatter.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "progression/EconomyTestSupport.h"

namespace garrison {
namespace {

using SavedValuesTest = EconomyTest;

// Each row starts from an empty store, puts in one suspect value and any companions it needs, then
// starts the game and looks at three things: what the game now holds, how many errors the start
// logged and, where given, what the key contains afterwards.
TEST_F(SavedValuesTest, BadValuesAreMendedWithOneErrorAndGoodOnesKept) {
  struct Case {
    const char* name;
    std::string key;
    // Typed, so a row can store a text, a float or an array where the game expects an int.
    PrefValue stored;
    // Receives the fixture as an argument because the table is built before any game runs. The
    // objects it reads exist once the row's StartGame has returned.
    std::function<void(SavedValuesTest&)> check;
    // An exact count over the start and the check, so an unrelated error fails the row too. Values
    // in range expect 0.
    int errors;
    // Left empty, the stored value is not checked.
    std::optional<PrefValue> savedBack = std::nullopt;  // what the key holds after the load
    const char* logged = nullptr;                       // a fragment of the error
    // Rows that need the money read as stored also put in k_totalGems. Without that key the start
    // counts as the first one and adds the gift, which is why bad money alone ends at 1'500 and
    // with the key at 0.
    std::vector<std::pair<std::string, PrefValue>> alsoStored = {};
  };
  using T = SavedValuesTest;
  // Limits come in pairs where possible: 16 open areas are kept and 17 become 16, capacity level
  // 10 is kept and 11 becomes 10. Level 0 is valid for gate 3, which may be closed, but not for
  // gate 0. Twelve offline hours are kept although growth stops at eight. The lowest int is
  // written as -2147483647 - 1 because 2147483648 does not fit an int, and vector(12, 4) in
  // parentheses means twelve fours.
  const std::vector<Case> cases = {
      {"no open area", "numberOfOpenedScenarios", 0,
       [](T& t) {
         EXPECT_EQ(t.catalogue->numberOfOpenedScenarios, 1);
         // The price has to follow from the mended count of 1, not from the stored 0.
         EXPECT_TRUE(HoldsAmount(t.catalogue->GetGraduationPrice(), 19));
       },
       1},
      {"more areas than exist", "numberOfOpenedScenarios", 17,
       [](T& t) { EXPECT_EQ(t.catalogue->numberOfOpenedScenarios, 16); }, 1},
      {"every area open", "numberOfOpenedScenarios", 16,
       [](T& t) { EXPECT_EQ(t.catalogue->numberOfOpenedScenarios, 16); }, 0},
      {"negative level", "Oil Stationcapacitylvl", -3,
       [](T& t) {
         EXPECT_EQ(t.Area(0).capacity.level, 1);
         // A price worked out from level -3 would differ, so this shows the level is mended before
         // it is used.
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
         // Both the value and its price must come from the default factor, since the stored one
         // would throw off either.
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
         // The entries present keep their positions, so the third is still 3, and the slots the
         // array does not reach start at 0.
         EXPECT_EQ(t.bigUpgrades->levels[2], 3);
         EXPECT_EQ(t.bigUpgrades->levels[8], 0);
       },
       1},
      {"long big-upgrade array", "BigUpgrades_Values", std::vector<std::int32_t>(12, 4),
       [](T& t) { EXPECT_EQ(t.bigUpgrades->levels[8], 4); }, 1},
      {"big-upgrade level past 20", "BigUpgrades_Values",
       std::vector<std::int32_t>{0, 0, 0, 0, 0, 0, 0, 99, -1},
       [](T& t) {
         // Two entries are bad and each is mended on its own: 99 drops to the cap of 20 and -1
         // rises to 0. That accounts for the two errors expected here.
         EXPECT_EQ(t.bigUpgrades->levels[7], 20);
         EXPECT_EQ(t.bigUpgrades->levels[8], 0);
       },
       2},
      {"big upgrades of another type", "BigUpgrades_Values", 7,
       [](T& t) { EXPECT_EQ(t.bigUpgrades->levels[0], 0); }, 1},
      {"money exponent at the end of the int range",
       "totalMoney_baseValuezzo",
       2147483647,
       [](T& t) {
         EXPECT_EQ(t.wallet->money.numberOfThreeZeros, MoneyManager::kLargestMoneyExponent);
         // An exponent that is too large is lowered and the number kept. A negative exponent is
         // treated differently: there the number is dropped as well.
         EXPECT_EQ(t.wallet->money.value, 1.5);
       },
       1,
       MoneyManager::kLargestMoneyExponent,
       "totalMoney_baseValue: saved money value:1.5; numberOfZeros: 2147483647",
       {{"totalMoney_baseValueval", std::string("1.5")}, {"k_totalGems", 0}}},
      {"money exponent of the last suffix",
       "totalMoney_baseValuezzo",
       10,
       [](T& t) { EXPECT_EQ(Formatter::StringFormat(t.wallet->money), "1.5ee"); },
       0,
       10,
       nullptr,
       {{"totalMoney_baseValueval", std::string("1.5")}, {"k_totalGems", 0}}},
      {"money exponent of another type",
       "totalMoney_baseValuezzo",
       std::string("2"),
       [](T& t) { EXPECT_TRUE(HoldsAmount(t.wallet->money, 7)); },
       1,
       0,
       "exponent text \"2\" is not an int",
       {{"totalMoney_baseValueval", std::string("7")}, {"k_totalGems", 0}}},
      {"money of another type", "totalMoney_baseValueval", 5,
       [](T& t) { EXPECT_TRUE(HoldsAmount(t.wallet->money, 1'500)); }, 1, std::string("0"),
       "totalMoney_baseValue: saved money int 5 is not a number"},
      {"money as an empty text",
       "totalMoney_baseValueval",
       std::string(""),
       [](T& t) { EXPECT_TRUE(HoldsAmount(t.wallet->money, 0)); },
       1,
       std::string("0"),
       "saved money text \"\" is not a number",
       {{"k_totalGems", 0}}},
      {"negative gems", "k_totalGems", -1, [](T& t) { EXPECT_EQ(t.wallet->gems, 0); }, 1, 0,
       "k_totalGems: saved -1 gems is negative; using 0"},
      {"gems at the bottom of the int range", "k_totalGems", -2147483647 - 1,
       [](T& t) { EXPECT_EQ(t.wallet->gems, 0); }, 1, 0, "k_totalGems: saved -2147483648 gems"},
      {"gems of another type", "k_totalGems", 2.5f, [](T& t) { EXPECT_EQ(t.wallet->gems, 0); }, 1, 0,
       "k_totalGems: saved float 2.5 is not an int; using 0"},
      {"open areas of another type", "numberOfOpenedScenarios", std::string("three"),
       [](T& t) { EXPECT_EQ(t.catalogue->numberOfOpenedScenarios, 1); }, 1, 1,
       "numberOfOpenedScenarios: saved text \"three\" is not an int; using 1"},
      {"level of another type", "Oil Stationcapacitylvl", std::vector<std::int32_t>{4},
       [](T& t) { EXPECT_EQ(t.Area(0).capacity.level, 1); }, 1, 1,
       "Oil Stationcapacitylvl: saved int array of 1 is not an int; using 1"},
      {"level past the cap is saved back", "Oil Stationcapacitylvl", 11, [](T&) {}, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memory.DeleteAll();
    // Writes to the store directly, because SetInt and SetString would fix the type and a row may
    // need the wrong one.
    PlayerPrefs::Store().Set(c.key, c.stored);
    for (const auto& [key, value] : c.alsoStored)
      PlayerPrefs::Store().Set(key, value);
    // Opened before the start, since the mending and its errors happen while the game loads.
    LogCapture capture;
    StartGame();
    c.check(*this);
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), c.errors);
    // The key and the game can rightly differ: money stored as the int 5 leaves the text "0" under
    // its key, while the wallet shows 1'500, because the gift is not saved during the start.
    if (c.savedBack) {
      EXPECT_EQ(PlayerPrefs::Store().Get(c.key), c.savedBack);
    }
    // Matching a fragment lets a row pin the key and the rejected value without repeating the
    // whole message.
    if (c.logged) {
      EXPECT_TRUE(capture.ContainsFragment(c.logged)) << c.logged;
    }
  }
}

}  // namespace
}  // namespace garrison
