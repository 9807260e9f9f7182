/*
 * Checks how upgradable stats turn a type, a level and two factors into a price and a value.
 * MakeDouble fills in a stat and has it recalculated, and the tests compare the result with tuned
 * figures, mostly to the last digit. Big upgrades are applied when a value is read and leave the
 * stored one alone, which is why the game is started before the stats are used. The last test
 * sends an integer stat through the saved preferences and back.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "economy/UpgradableDouble.h"
#include "economy/UpgradableInt.h"
#include "economy/UpgradesManager.h"
#include "platform/Prefs.h"
#include "progression/EconomyTestSupport.h"

namespace garrison {
namespace {

// RecalculatePrice comes last because it works out price and value from the fields set before it.
// A test that changes a field afterwards has to call it again.
UpgradableDouble MakeDouble(UpgradeType type, int level, double valueIncrement = 1.0,
                            double priceIncrement = 1.0) {
  UpgradableDouble stat;
  stat._uniqueId = "stat";
  stat.type = type;
  stat.level = level;
  stat.valueIncrement = valueIncrement;
  stat.priceIncrement = priceIncrement;
  stat.basePrice = MoneyUnit::Init("stat", 1.0);
  stat.RecalculatePrice();
  return stat;
}

// Runs with a scene that holds the big upgrades, which the values read.
using UpgradableStatTest = EconomyTest;

// The levels sit on both sides of the jumps in the curve: 25 to 26 adds 0.25, but 26 to 27 goes
// from 56.25 to 62.43, and 51 to 52 from 74.43 to 90.51. At level 1 the price doubles with each
// area and the value grows by 25, so area factor 16 gives 100 x 2^15 = 3,276,800 and 50 + 15 x 25
// = 425.
TEST_F(UpgradableStatTest, ValuePerTrainingCurveGivesTheTunedLevels) {
  struct Case {
    double valueIncrement;  // area index + 1
    int level;
    double price;
    double value;
  };
  const std::vector<Case> cases = {
      {1, 1, 100, 50},         {1, 2, 103, 50.25},      {1, 3, 106, 50.5},   {1, 25, 206, 56},
      {1, 26, 212, 56.25},     {1, 27, 220, 62.43},     {1, 50, 477, 73.93}, {1, 51, 492, 74.43},
      {1, 52, 512, 90.51},     {1, 100, 2'915, 197.46}, {2, 1, 200, 75},     {2, 2, 206, 75.38},
      {16, 1, 3'276'800, 425},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE("area factor " + std::to_string(c.valueIncrement) + " level " + std::to_string(c.level));
    const UpgradableDouble stat = MakeDouble(UpgradeType::TrainingValue, c.level, c.valueIncrement);
    EXPECT_TRUE(HoldsAmount(stat.GetPrice(), c.price));
    EXPECT_EQ(stat.value, c.value);
    EXPECT_EQ(stat.GetPrice()._uniqueId, "stat_baseValue") << "the price keeps the stat's keys";
  }
}

// One stat keeps the curve it last reached and goes on from there: levels
// bought one by one, a look at the next level and back, a save loaded at
// a lower level and an area factor changed must all price as a fresh stat.
TEST_F(UpgradableStatTest, ValueCurveKeptBetweenLevelsPricesAsAFreshStat) {
  StartGame();
  UpgradableDouble walked = MakeDouble(UpgradeType::TrainingValue, 1);
  // {1, 0} goes below the first level, and {3, 7} to {16, 7} changes the area factor alone, so a
  // curve remembered by level only would give the wrong price.
  const std::vector<std::pair<double, int>> steps = {{1, 2},  {1, 3}, {1, 4}, {1, 3}, {1, 4},  {1, 60},
                                                     {1, 59}, {1, 2}, {1, 0}, {3, 7}, {16, 7}, {16, 30}};
  for (const auto& [valueIncrement, level] : steps) {
    SCOPED_TRACE("area factor " + std::to_string(valueIncrement) + " level " + std::to_string(level));
    walked.valueIncrement = valueIncrement;
    walked.level = level;
    walked.RecalculatePrice();
    const UpgradableDouble fresh = MakeDouble(UpgradeType::TrainingValue, level, valueIncrement);
    // Compared exactly, in both digits and scale: a walked stat may not drift from a fresh one
    // even by a rounding error.
    EXPECT_EQ(walked.GetPrice().value, fresh.GetPrice().value);
    EXPECT_EQ(walked.GetPrice().numberOfThreeZeros, fresh.GetPrice().numberOfThreeZeros);
    EXPECT_EQ(walked.value, fresh.value);
  }
}

TEST_F(UpgradableStatTest, DurationsStepInSinglePrecision) {
  struct Case {
    UpgradeType type;
    int level;
    double seconds;
  };
  const std::vector<Case> cases = {
      {UpgradeType::TrainingSpeed, 1, 60},
      {UpgradeType::TrainingSpeed, 2, 59.20000076293945},
      {UpgradeType::TrainingSpeed, 26, 40.00001907348633},
      {UpgradeType::TrainingSpeed, 50, 20.800037384033203},
      {UpgradeType::BusFrequency, 1, 30},
      {UpgradeType::BusFrequency, 50, 5.5},
      {UpgradeType::ReceptionSpeed, 1, 12},
      {UpgradeType::ReceptionSpeed, 2, 11.800000190734863},
      {UpgradeType::ReceptionSpeed, 50, 2.1999998092651367},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " level " + std::to_string(c.level));
    EXPECT_DOUBLE_EQ(MakeDouble(c.type, c.level).value, c.seconds);
  }
}

TEST_F(UpgradableStatTest, TablePriceIsScaledByThePriceFactor) {
  StartGame();
  // The table holds 70 for level 3, times the price factor 4.
  EXPECT_TRUE(HoldsAmount(MakeDouble(UpgradeType::TrainingSpeed, 3, 1, 4).GetPrice(), 280));

  // Level 0 means not yet opened: the price is then basePrice alone, without the factor 6.
  // MakeDouble had already priced the stat with a base of 1, hence the second RecalculatePrice.
  UpgradableDouble gate = MakeDouble(UpgradeType::ReceptionSpeed, 0, 1, 6);
  gate.basePrice = MoneyUnit::Init("gate", 500'000);
  gate.RecalculatePrice();
  EXPECT_TRUE(HoldsAmount(gate.GetPrice(), 500'000)) << "a closed gate costs its opening price";
  gate.Upgrade();
  EXPECT_TRUE(HoldsAmount(gate.GetPrice(), 60)) << "10 x 6 once open";
}

TEST_F(UpgradableStatTest, BigUpgradesScaleValuesAndSeats) {
  StartGame();
  const UpgradableDouble value = MakeDouble(UpgradeType::TrainingValue, 1);
  const UpgradableDouble speed = MakeDouble(UpgradeType::TrainingSpeed, 1);
  UpgradableInt seats;
  seats.type = UpgradeType::BusCapacity;
  seats.level = 2;

  // The stats were made before these levels were set, so GetValue must look them up on each call.
  // Level 1 gives 50 x 1.05 = 52.5 and level 4 gives 50 x 1.2 = 60, while a duration is divided,
  // 60 / 1.2 = 50. Seats are added: 2 + 3 = 5.
  bigUpgrades->levels[static_cast<int>(BigUpgradeType::TrainingValue)] = 1;
  EXPECT_EQ(value.GetValue(), 52.5);
  bigUpgrades->levels[static_cast<int>(BigUpgradeType::TrainingValue)] = 4;
  bigUpgrades->levels[static_cast<int>(BigUpgradeType::TrainingSpeed)] = 4;
  bigUpgrades->levels[static_cast<int>(BigUpgradeType::BusSeats)] = 3;
  EXPECT_EQ(value.GetValue(), 60);
  EXPECT_EQ(speed.GetValue(), 50);
  EXPECT_EQ(value.value, 50) << "the stored value itself is untouched";
  EXPECT_EQ(seats.GetLevel(), 5);
}

TEST_F(UpgradableStatTest, IntegerStatPriceComesFromItsLevelWhateverWasStored) {
  StartGame();
  UpgradableInt capacity;
  capacity._uniqueId = "cap";
  capacity.type = UpgradeType::TrainingCapacity;
  capacity.maxLevel = 10;
  capacity.priceIncrement = 4;
  capacity.basePrice = MoneyUnit::Init("cap", 2'000);
  capacity.level = 3;
  capacity.RecalculatePrice();
  capacity.Save();
  EXPECT_EQ(PlayerPrefs::GetInt("caplvl"), 3);
  EXPECT_EQ(PlayerPrefs::GetString("cap_baseValueval"), "12")
      << "the current price, 3 000 x 4, in base-price keys";

  // Spoils the stored price on purpose. Load must take level 3 from the preferences, over the 1
  // set here, and work the price out again as 12,000.
  PlayerPrefs::SetString("cap_baseValueval", "1");
  UpgradableInt loaded = capacity;
  loaded.level = 1;
  loaded.Load();
  EXPECT_EQ(loaded.level, 3);
  EXPECT_TRUE(HoldsAmount(loaded.GetPrice(), 12'000));
  EXPECT_TRUE(HoldsAmount(loaded.basePrice, 12'000)) << "current and base price are one amount";
}

}  // namespace
}  // namespace garrison
