/*
 * Checks the price tables at their edges: the last level that has a price, the first that has
 * none, and the messages logged for it. The functions under test are static and need no scene, so
 * these are plain tests without a fixture. Log entries are captured afresh for each case and
 * compared in order.
 */
#include "economy/UpgradesManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "progression/EconomyTestSupport.h"

namespace garrison {
namespace {

// Where no price is found the result is 0, and the table's own message comes before the general
// one. The training queue differs: past its end it still gives 10 and logs only its own message.
// Bus frequency reports the same table name as reception speed.
TEST(UpgradesManagerTest, LevelPricesStopAtTheEndOfTheirTables) {
  struct Case {
    UpgradeType type;
    int level;
    double price;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {UpgradeType::TrainingSpeed, 1, 10, {}},
      {UpgradeType::TrainingSpeed, 51, 9'600'000'000, {}},
      {UpgradeType::TrainingSpeed, 52, 0, {"Speed costs out of bounds", "NONE PRICE"}},
      {UpgradeType::ReceptionSpeed, 52, 0, {"GatePrice costs out of bounds", "NONE PRICE"}},
      {UpgradeType::BusFrequency, 52, 0, {"GatePrice costs out of bounds", "NONE PRICE"}},
      {UpgradeType::TrainingCapacity, 24, 5'210'000'000'000, {}},
      {UpgradeType::TrainingCapacity, 25, 0, {"Capacity costs out of bounds", "NONE PRICE"}},
      {UpgradeType::TrainingQueue, 23, 190'000'000'000, {}},
      {UpgradeType::TrainingQueue, 24, 10, {"Queue Training costs out of bounds"}},
      {UpgradeType::BusCapacity, 1, 100, {}},
      {UpgradeType::BusCapacity, 24, 0, {"Bus Level Price costs out of bounds", "NONE PRICE"}},
      {UpgradeType::TrainingValue, 114, 3'416, {}},
      {UpgradeType::TrainingValue, 115, 0, {"Training Coins costs out of bounds", "NONE PRICE"}},
      // Below the first level is as far outside a table as past its end.
      {UpgradeType::TrainingSpeed, 0, 0, {"Speed costs out of bounds", "NONE PRICE"}},
      {UpgradeType::Count, 1, 0, {"NONE PRICE"}},
  };
  Log::SetConsoleEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " level " + std::to_string(c.level));
    LogCapture capture;
    const MoneyUnit price = UpgradesManager::GetValueFor(c.type, c.level);
    EXPECT_TRUE(HoldsAmount(price, c.price));
    // Must stop the test on a mismatch, because the loop below indexes the entries by the number
    // of expected messages.
    ASSERT_EQ(capture.Entries().size(), c.messages.size());
    for (std::size_t i = 0; i < c.messages.size(); ++i)
      EXPECT_EQ(capture.Entries()[i].text, c.messages[i]);
  }
  Log::SetConsoleEnabled(true);
}

TEST(UpgradesManagerTest, OpeningPriceOfACommandCentreEntryFollowsItsSingleCurve) {
  // 1.3^2 x 500 in single precision lands just below 845.
  const MoneyUnit price = UpgradesManager::GetValueFor(UpgradeType::TrainingNone, 2);
  // One float step below 845: between 512 and 1024 neighbouring floats lie 2^-14, about 0.000061,
  // apart.
  EXPECT_EQ(price.value, 844.99993896484375);
  EXPECT_EQ(price.numberOfThreeZeros, 0);
}

TEST(UpgradesManagerTest, HighestLevelIsOnePastTheTable) {
  // The last priced bus capacity is level 23 and the last training speed is level 51, so the
  // limits are 24 and 52. A type priced by a curve has no table to end and gets the largest int.
  EXPECT_EQ(UpgradesManager::HighestLevel(UpgradeType::BusCapacity), 24);
  EXPECT_EQ(UpgradesManager::HighestLevel(UpgradeType::TrainingSpeed), 52);
  EXPECT_EQ(UpgradesManager::HighestLevel(UpgradeType::TrainingNone), 2147483647);
}

}  // namespace
}  // namespace garrison
