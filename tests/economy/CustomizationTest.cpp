/*
 * Pins the lookups that turn boosts, upgrades and scenario numbers into titles, pictures and
 * colors, inside and outside their ranges, and the shared array of boost timers.
 */
#include "economy/Customization.h"

#include <gtest/gtest.h>

namespace garrison {
namespace {

TEST(CustomizationTest, LookupsOutsideTheirRangeFallBack) {
  // Count and -1 lie just past either end of the enum, so both bounds are tried.
  for (BoostType outside : {BoostType::Count, static_cast<BoostType>(-1)}) {
    EXPECT_EQ(Customization::TitleFor(outside), "Double Efficiency");
    EXPECT_EQ(Customization::ExplanationTitleFor(outside), "Double Efficiency");
    EXPECT_EQ(Customization::GetThumbnailFor(outside), "Images/SpriteAtlas");
    EXPECT_EQ(Customization::GetColorFor(outside), (Color{1, 1, 1, 1}));
  }
  // 15 still has a text of its own in the next test, so 16 is the first index past the end.
  EXPECT_EQ(Customization::DescriptionForScenario(16), "Double Efficiency");
  EXPECT_EQ(Customization::DescriptionForScenario(-1), "Double Efficiency");
  EXPECT_EQ(Customization::UpgradeTitleFor(BigUpgradeType::Count), "Upgrade title");
  EXPECT_EQ(Customization::UpgradeSubTitleFor(static_cast<BigUpgradeType>(-1)), "Upgrade title");
}

TEST(CustomizationTest, LookupsInsideTheirRange) {
  EXPECT_EQ(Customization::TitleFor(BoostType::Investor), "Investment");
  EXPECT_EQ(Customization::GetThumbnailFor(BoostType::OfflineEarnings), "0OfflineEarning");
  EXPECT_EQ(Customization::GetColorFor(BoostType::BoxMoney), (Color{97 / 255.0f, 1, 194 / 255.0f, 1}));
  EXPECT_EQ(Customization::DescriptionForScenario(15), "The last one city block");
  EXPECT_EQ(Customization::UpgradeSubTitleFor(BigUpgradeType::BusSeats), "Increase airplane seats by +1");
}

TEST(CustomizationTest, BoostTimersAreOneLiveArray) {
  Customization::ResetBoostTimers();
  float& timer = Customization::boostResetTimers[static_cast<int>(BoostType::InstaEntry)];
  const float before = timer;
  EXPECT_EQ(before, 30.0f);
  timer = 12.5f;
  // The plain index 2 is InstaEntry's, and reading it shows that the write reached the array and
  // not a copy.
  EXPECT_EQ(Customization::boostResetTimers[2], 12.5f);
  // The array is static and outlives this test, so the old value goes back for later ones.
  timer = before;
}

}  // namespace
}  // namespace garrison
