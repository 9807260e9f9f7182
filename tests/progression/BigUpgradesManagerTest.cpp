/*
 * Checks the big upgrades without their pop-up: tests write levels straight into the manager's
 * array, then read the multipliers, the saved preference or the figures of the economy that depend
 * on them.
 */
#include "progression/BigUpgradesManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "progression/EconomyTestSupport.h"

namespace garrison {
namespace {

using BigUpgradesManagerTest = EconomyTest;

TEST_F(BigUpgradesManagerTest, MultipliersArePercentagesExceptSeats) {
  StartGame();
  for (int type = 0; type < BigUpgradesManager::kUpgradeCount; ++type) {
    EXPECT_EQ(bigUpgrades->GetMultiplierFor(static_cast<BigUpgradeType>(type)), 0) << "fresh game";
  }
  // One level of a percentage upgrade is worth 5, so the first area earns 50 * 1.05 = 52.5, while
  // a seat level counts as one whole seat.
  bigUpgrades->levels[static_cast<int>(BigUpgradeType::TrainingValue)] = 1;
  bigUpgrades->levels[static_cast<int>(BigUpgradeType::BusSeats)] = 3;
  EXPECT_EQ(bigUpgrades->GetMultiplierFor(BigUpgradeType::TrainingValue), 5);
  EXPECT_EQ(bigUpgrades->GetMultiplierFor(BigUpgradeType::BusSeats), 3);
  EXPECT_EQ(Area(0).value.GetValue(), 52.5);
  EXPECT_EQ(Airport().level.GetLevel(), 4) << "one seat plus three";
}

TEST_F(BigUpgradesManagerTest, LevelsSurviveARestart) {
  StartGame();
  // Nine different levels, so that a value restored into the wrong slot shows up.
  bigUpgrades->levels = {1, 2, 3, 4, 5, 6, 7, 8, 20};
  RestartGame();
  EXPECT_EQ(PlayerPrefs::GetIntArray("BigUpgrades_Values"),
            (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 20}));
  EXPECT_EQ(bigUpgrades->levels, (std::array<int, 9>{1, 2, 3, 4, 5, 6, 7, 8, 20}));
}

TEST_F(BigUpgradesManagerTest, NothingIsSavedWhileDontSaveIsSet) {
  StartGame();
  catalogue->dontSave = true;
  bigUpgrades->levels[0] = 3;
  bigUpgrades->Save();
  EXPECT_FALSE(PlayerPrefs::HasKey("BigUpgrades_Values"));
}

TEST_F(BigUpgradesManagerTest, MissingManagerMeansNoUpgrade) {
  // The fixture's old scene goes away here with its manager, so the static lookup is asked instead
  // of the bigUpgrades pointer.
  scene = std::make_unique<Scene>("Empty");
  LogCapture capture;
  EXPECT_EQ(BigUpgradesManager::MultiplierFor(BigUpgradeType::TrainingValue), 0);
  EXPECT_EQ(capture.Count("BigUpgradesManager is null"), 1);
}

}  // namespace
}  // namespace garrison
