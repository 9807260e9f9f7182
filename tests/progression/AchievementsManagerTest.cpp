/*
 * Checks what the achievements manager offers, pays and stores, in a scene built anew by
 * StartWithAchievements. Saved progress has to be in PlayerPrefs before that call, because the
 * start reads it. After it, a case sets stat levels directly, may put a chosen chain into a slot
 * with UpdateAchievement, and collects. The results are read from the slots, the wallet and the
 * counts in Levels, which reach PlayerPrefs only at a save.
 */
#include "progression/AchievementsManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "progression/AchievementsTestSupport.h"

namespace garrison {
namespace {

// Each number is the kind's index into AchievementChains::goals and also the suffix of its saved
// key, so kSeats is stored under Ach_Values7. Reordering them would point the cases at other
// kinds.
constexpr int kGraduation = 0, kValue = 1, kSpeed = 2, kCapacity = 3, kQueue = 4, kReception = 5,
              kFrequency = 6, kSeats = 7;

TEST_F(AchievementsTest, AFreshInstallOffersRungZeroOfTheFourCheapestKinds) {
  StartWithAchievements();
  // Training value costs its collected count (0); then the airplane
  // interval (70), gate 1 (90) and the first area's speed (110).
  EXPECT_EQ(ShownTypes(), (std::vector<int>{kValue, kFrequency, kReception, kSpeed}));
  for (const Achievement& a : achievements->achievements) {
    SCOPED_TRACE(a.type);
    EXPECT_EQ(a.dataIndex, 0);
    EXPECT_EQ(a.finalValue, AchievementChains::goals[static_cast<std::size_t>(a.type)][0]);
    EXPECT_EQ(a.gems, 2);
  }
  EXPECT_EQ(Slot(0).title, "Oil Station Training Value");
  EXPECT_EQ(Slot(0).subtitle, "Upgrade Oil Station training value to level 26");
  // Chain indexes count from zero while the text counts from one, so chain 0 reads as Reception 1.
  EXPECT_EQ(Slot(2).title, "Reception 1 Level");
  EXPECT_EQ(Slot(2).subtitle, "Upgrade Reception 1 to level 2");
}

TEST_F(AchievementsTest, TextsOfEveryKind) {
  const struct {
    int type, index, goal;
    const char* title;
    const char* subtitle;
  } cases[] = {
      {kGraduation, 0, 10, "Graduation", "Graduate 10 students"},
      {kSpeed, 1, 5, "Fuel Pump Training Speed", "Upgrade Fuel Pump training speed to level 5"},
      {kCapacity, 0, 3, "Oil Station Training Capacity", "Upgrade Oil Station training capacity to level 3"},
      {kQueue, 0, 2, "Oil Station Queue Size", "Upgrade Oil Station queue size to level 2"},
      {kReception, 7, 45, "Reception 8 Level", "Upgrade Reception 8 to level 45"},
      {kFrequency, 0, 2, "Bus Frequency", "Upgrade bus frequency to level 2"},
      {kSeats, 0, 4, "Bus Seats", "Upgrade bus seats 4"},
  };
  StartWithAchievements();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.title);
    EXPECT_EQ(AchievementChains::Title(k.type, k.index), k.title);
    EXPECT_EQ(AchievementChains::Subtitle(k.type, k.index, k.goal), k.subtitle);
  }
}

// The count of collected rungs is also the index of the next goal. Collecting moves seats from 0
// to 1, so offering the kind again shows goals[7][1], which is 4.
TEST_F(AchievementsTest, CollectingSeatsRungZeroPaysTwoGemsAndStoresOneRung) {
  StartWithAchievements();
  achievements->UpdateAchievement(Slot(3), 0, kSeats);  // one seat: complete from the start
  ASSERT_TRUE(Slot(3).IsFinished());
  const int gems = wallet->gems;
  achievements->OnGetAchievement(3);
  EXPECT_EQ(wallet->gems, gems + 2);
  EXPECT_NE(Slot(3).type, kSeats) << "refilled with another kind";
  EXPECT_FALSE(PlayerPrefs::HasKey("Ach_Values7")) << "stored at the next save";
  achievements->Save();
  EXPECT_EQ(PlayerPrefs::GetIntArray("Ach_Values7"), (std::vector<std::int32_t>{1}));
  achievements->UpdateAchievement(Slot(3), 0, kSeats);
  EXPECT_EQ(Slot(3).finalValue, 4);
}

TEST_F(AchievementsTest, GemsGrowOnEveryFourthAndThirdRung) {
  // A count above zero that divides by 4 pays 10, otherwise one that divides by 3 pays 5, and the
  // rest pay 2. At 12 both fit and the fourth wins with 10; at 0 neither bonus applies.
  const int expected[] = {2, 2, 2, 5, 10, 2, 5, 2, 10, 5, 2, 2, 10};
  for (int collected = 0; collected < 13; ++collected)
    EXPECT_EQ(AchievementsManager::GemsFor(collected), expected[collected]) << collected;

  const struct { int collected, gems, goal; } rungs[] = {{3, 5, 11}, {4, 10, 15}};
  for (const auto& k : rungs) {
    // The stored count is read only at the start, so each row builds the scene again. With 3 rungs
    // collected the slot shows goals[6][3], 11, for 5 gems.
    StoreLevels(kFrequency, {k.collected});
    StartWithAchievements();
    achievements->UpdateAchievement(Slot(0), 0, kFrequency);
    EXPECT_EQ(Slot(0).gems, k.gems) << k.collected;
    EXPECT_EQ(Slot(0).finalValue, k.goal) << k.collected;
  }
}

// With 3 areas opened, chain 3 is a candidate and chain 4 is not. The last chain is an exception:
// 15 opened areas do not bring chain 15 into reach, and only 16 do.
TEST_F(AchievementsTest, AreaKindsReachTheFirstAreaNotYetOpened) {
  // Every chain complete but `open`: the kind is on offer only when that
  // chain is a candidate.
  const struct {
    int opened, open;
    bool offered;
  } cases[] = {{3, 3, true}, {3, 4, false}, {15, 14, true}, {15, 15, false}, {16, 15, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.opened << " opened, chain " << k.open);
    // The speed ladder has 9 rungs, so a count of 9 marks a chain complete and takes it out of the
    // choice.
    std::vector<std::int32_t> collected(16, 9);
    collected[static_cast<std::size_t>(k.open)] = 0;
    StoreLevels(kSpeed, collected);
    PlayerPrefs::SetInt(GameItemsDataManager::kOpenedKey, k.opened);
    StartWithAchievements();
    const MinimumAchievement best = achievements->GetMimimumIndexFor(kSpeed);
    EXPECT_EQ(best.available, k.offered);
    if (k.offered) {
      EXPECT_EQ(best.index, k.open);
    }
  }
}

// A lower count usually wins, and the lower index wins a tie, as in the first row where chains 1
// and 2 both hold 1. There chain 3 leads by only one and is passed over; in the second row it
// leads by two and is taken.
TEST_F(AchievementsTest, TrainingValueTakesTheFewestCollectedRungs) {
  const struct {
    std::vector<std::int32_t> collected;
    int chosen;
  } cases[] = {
      {{2, 1, 1, 0}, 1},  // the last candidate needs a lead of two
      {{2, 2, 2, 0}, 3},
      {{3, 1, 0, 9}, 2},
      {{9, 9, 9, 9}, -1},  // nothing left within reach
  };
  for (const auto& k : cases) {
    std::vector<std::int32_t> collected = k.collected;
    // Chains 4 to 15 stand at zero, fewer than many candidates hold, so choosing one of them would
    // show that the reach of opened areas was ignored. The last row has to offer nothing despite
    // them.
    collected.resize(16, 0);
    StoreLevels(kValue, collected);
    PlayerPrefs::SetInt(GameItemsDataManager::kOpenedKey, 3);  // candidates: areas 0 to 3
    StartWithAchievements();
    const MinimumAchievement best = achievements->GetMimimumIndexFor(kValue);
    EXPECT_EQ(best.available ? best.index : -1, k.chosen) << ::testing::PrintToString(k.collected);
    if (best.available) {
      EXPECT_TRUE(HoldsAmount(best.cost, k.collected[static_cast<std::size_t>(k.chosen)]));
    }
  }
}

TEST_F(AchievementsTest, ACollectedSlotTakesTheCheapestKindNotOnShow) {
  StartWithAchievements();
  achievements->UpdateAchievement(Slot(0), 0, kQueue);
  achievements->UpdateAchievement(Slot(1), 0, kValue);
  achievements->UpdateAchievement(Slot(2), 0, kSpeed);
  achievements->UpdateAchievement(Slot(3), 0, kCapacity);
  // Level 2 completes the queue's first rung. Without it the collect would be refused and slot 0
  // would keep its kind.
  Area(0).queueSize.level = 2;
  // The collected kind gives way to another one even though its chain has rungs left. The other
  // three slots must keep both their kinds and their places.
  achievements->OnGetAchievement(0);
  // Of graduation, reception, frequency and seats the airplane interval is cheapest.
  EXPECT_EQ(ShownTypes(), (std::vector<int>{kFrequency, kValue, kSpeed, kCapacity}));
  EXPECT_EQ(Levels(kQueue)[0], 1);
}

TEST_F(AchievementsTest, AnIncompleteOrEmptySlotPaysNothing) {
  // Training value, reception and frequency remain for four slots, so the last slot has nothing to
  // show.
  for (int type : {0, 2, 3, 4, 7})
    StoreExhausted(type);  // three kinds left
  StartWithAchievements();
  ASSERT_TRUE(Slot(3).IsEmpty());
  EXPECT_EQ(Slot(3).title, "All done");
  EXPECT_FALSE(Slot(3).IsFinished());
  const int gems = wallet->gems;
  const std::vector<int> shown = ShownTypes();
  for (int k = 0; k < AchievementsManager::numberOfAchievements; ++k) {
    // A slot may already be finished at the start, and collecting it would rightly pay and change
    // the offer. Only unfinished slots, the empty one among them, are tried.
    if (!Slot(k).IsFinished()) {
      EXPECT_FALSE(achievements->Collect(k)) << k;
    }
  }
  LogCapture capture;
  // Slots run from 0 to 3, so 4 is the first index out of range. It has to be refused with a log
  // line and leave the wallet and slots alone.
  EXPECT_FALSE(achievements->Collect(4));
  EXPECT_EQ(capture.Count("AchievementsManager: no achievement slot 4"), 1);
  EXPECT_EQ(wallet->gems, gems);
  EXPECT_EQ(ShownTypes(), shown);
}

TEST_F(AchievementsTest, ACompleteChainIsNeverOfferedAgain) {
  // The seats ladder has 8 rungs, so 7 collected leaves one. Collecting it makes the count 8,
  // equal to the ladder's length, which is how a complete chain is recognised.
  StoreLevels(kSeats, {7});  // the last rung: 30 seats
  StartWithAchievements();
  Airport().level.level = 30;
  achievements->UpdateAchievement(Slot(0), 0, kSeats);
  ASSERT_EQ(Slot(0).finalValue, 30);
  achievements->OnGetAchievement(0);
  EXPECT_EQ(Levels(kSeats), (std::vector<int>{8}));
  EXPECT_FALSE(achievements->GetMimimumIndexFor(kSeats).available);
  achievements->UpdateAchievement(Slot(0), 0, kSeats);
  EXPECT_TRUE(Slot(0).IsEmpty()) << "no goal past the last rung";
  // The restart quits the old scene first, which stores the count of 8, so the new manager must
  // leave seats out from saved data alone.
  RestartWithAchievements();
  for (int type : ShownTypes())
    EXPECT_NE(type, kSeats);
}

TEST_F(AchievementsTest, WithFewerKindsLeftSlotsEmptyAndKindsNeverRepeat) {
  // Left: training value (area 0 on its last rung), speed and the airplane interval.
  for (int type : {0, 3, 4, 5, 7})
    StoreExhausted(type);
  std::vector<std::int32_t> value(16, 9);
  value[0] = 8;
  value[2] = 0;  // beyond reach until a second area opens
  StoreLevels(kValue, value);
  StartWithAchievements();
  // The order follows cost: training value costs its 8 collected rungs, the airplane interval 70
  // and speed 110.
  EXPECT_EQ(ShownTypes(), (std::vector<int>{kValue, kFrequency, kSpeed, Achievement::kNoType}));

  Area(0).value.level = 1001;
  // The slot empties in place. The kinds behind it do not move up, so a slot index stays valid
  // across a collect.
  achievements->OnGetAchievement(0);  // its kind is done: nothing else to show
  EXPECT_EQ(ShownTypes(), (std::vector<int>{Achievement::kNoType, kFrequency, kSpeed, Achievement::kNoType}));

  Area(0).speed.level = 3;
  achievements->OnGetAchievement(2);  // every other kind on show or done: it keeps its own
  EXPECT_EQ(ShownTypes(), (std::vector<int>{Achievement::kNoType, kFrequency, kSpeed, Achievement::kNoType}));
  EXPECT_EQ(Slot(2).finalValue, 5);

  catalogue->numberOfOpenedScenarios = 2;  // area 2's value chain comes within reach
  // UpdateUI fills empty slots again after the opened count changes. With 2 opened, chains 0 to 2
  // are in reach, and only chain 2 has rungs left. Slot 3 stays empty because no fourth kind
  // exists.
  achievements->UpdateUI();
  EXPECT_EQ(ShownTypes(), (std::vector<int>{kValue, kFrequency, kSpeed, Achievement::kNoType}));
  EXPECT_EQ(Slot(0).dataIndex, 2);
}

TEST_F(AchievementsTest, DamagedSavedArraysAreReadSafely) {
  StoreLevels(kSpeed, {-3, 20, 4});
  StoreLevels(kReception, std::vector<std::int32_t>(20, 1));
  // The capture has to begin before the start, since the warnings are logged while the arrays are
  // read.
  LogCapture capture;
  StartWithAchievements();
  EXPECT_EQ(Levels(kSpeed), (std::vector<int>{0, 9, 4}));
  EXPECT_EQ(capture.Count(
                "Ach_Values2 holds 3 chains instead of 16; chains past its end start with no rung collected"),
            1);
  EXPECT_EQ(capture.Count("Ach_Values2[0] holds -3 collected rungs; read as 0"), 1);
  EXPECT_EQ(capture.Count("Ach_Values2[1] holds 20 collected rungs of 9; read as the chain complete"), 1);
  EXPECT_EQ(capture.Count(
                "Ach_Values5 holds 20 chains instead of 8; chains past its end start with no rung collected"),
            1);
  EXPECT_EQ(achievements->CollectedRungs(kSpeed, 10), 0);

  // Chain 3 lies past the stored end: collecting it records the rung.
  catalogue->numberOfOpenedScenarios = 3;
  Area(3).speed.level = 3;
  achievements->UpdateAchievement(Slot(3), 3, kSpeed);
  ASSERT_TRUE(achievements->Collect(3));
  // The array grows just far enough to hold chain 3, from three entries to four, and the repaired
  // counts before it stay.
  EXPECT_EQ(Levels(kSpeed), (std::vector<int>{0, 9, 4, 1}));

  achievements->Save();
  // Only 8 reception chains exist, but the 12 surplus entries must survive a save.
  EXPECT_EQ(PlayerPrefs::GetIntArray("Ach_Values5"), std::vector<std::int32_t>(20, 1)) << "kept as stored";
}

TEST_F(AchievementsTest, NothingIsSavedAfterAResetOrBeforeLoading) {
  StartWithAchievements();
  catalogue->dontSave = true;
  achievements->Save();
  // Pausing is a second way to a save, so it has to respect dontSave as well.
  FrameLoop(scene.get()).Pause(true);
  for (int type = 0; type < AchievementsManager::kTypeCount; ++type)
    EXPECT_FALSE(PlayerPrefs::HasKey("Ach_Values" + std::to_string(type)));

  AchievementsManager unstarted;
  // The flag is cleared so that it cannot be what stops the save; the manager has simply never
  // loaded any levels.
  catalogue->dontSave = false;
  unstarted.Save();
  EXPECT_FALSE(PlayerPrefs::HasKey("Ach_Values0"));
}

TEST_F(AchievementsTest, LevelsSurviveARestart) {
  StoreLevels(kSpeed, std::vector<std::int32_t>(16, 2));
  StartWithAchievements();
  // Changed in memory only and never saved by the test itself, so the value survives only if
  // quitting stores it.
  Levels(kSeats)[0] = 5;
  RestartWithAchievements();
  EXPECT_EQ(Levels(kSeats), (std::vector<int>{5}));
  EXPECT_EQ(Levels(kSpeed), std::vector<int>(16, 2));
}

}  // namespace
}  // namespace garrison
