// From random saved progress, a long run of random collects and purchases
// keeps the offer sound: four different kinds at most, every shown rung
// inside its ladder, and gems paid exactly for complete achievements.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "progression/AchievementsTestSupport.h"

namespace garrison {
namespace {

using AchievementsPropertyTest = AchievementsTest;

// Indexes the goals and levels vectors without a bounds check. The index must not be negative,
// since the cast would turn it into a huge one.
std::size_t At(int index) {
  return static_cast<std::size_t>(index);
}

// The ladder's length is also the count of a complete chain. Valid counts run from 0 to this
// number inclusive, while valid goal indexes stop one short of it.
int Rungs(int type) {
  return static_cast<int>(AchievementChains::goals[At(type)].size());
}

// StoreRandomLevels must run before the scene starts and Step only after it. One seed replays the
// same walk with the same standard library, so a failing seed can be run again.
class RandomWalk {
 public:
  RandomWalk(AchievementsTest& test, std::uint32_t seed) : test_(test), random_(seed) {}

  // Stored progress: each chain anywhere from fresh to complete, with a
  // bias towards the ends, where the edge cases are.
  void StoreRandomLevels() {
    for (int type = 0; type < AchievementChains::kTypeCount; ++type) {
      std::vector<std::int32_t> collected;
      for (int chain = 0; chain < AchievementsTest::Chains(type); ++chain) {
        const int roll = Int(0, 3);
        // Half the rolls go straight to an end and the other half may still land on one. On a
        // 9-rung ladder a chain is fresh with a chance of 1/4 + 1/2 x 1/10, or 30%.
        collected.push_back(roll == 0 ? 0 : roll == 1 ? Rungs(type) : Int(0, Rungs(type)));
      }
      AchievementsTest::StoreLevels(type, collected);
    }
    PlayerPrefs::SetInt(GameItemsDataManager::kOpenedKey, Int(1, 16));
  }

  void Step() {
    if (Int(0, 1) == 0) {
      Collect(Int(0, AchievementsManager::numberOfAchievements - 1));
    } else {
      Upgrade();
    }
    CheckOffer();
  }

 private:
  // Both ends are included, so Int(0, 3) has four equally likely results.
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // The level a chain climbs, read here independently of the rules.
  int Progress(int type, int chain) {
    switch (type) {
      case 0:
        return test_.Area(0).value.GetLevel();
      case 1:
        return test_.Area(chain).value.GetLevel();
      case 2:
        return test_.Area(chain).speed.GetLevel();
      case 3:
        return test_.Area(chain).capacity.GetLevel();
      case 4:
        return test_.Area(chain).queueSize.GetLevel();
      case 5:
        return test_.Gate(chain).GetLevel();
      case 6:
        return test_.Airport().frequency.GetLevel();
      default:
        return test_.Airport().level.GetLevel();
    }
  }

  // Areas not yet opened can be raised too, so a chain may come into reach with several rungs
  // already earned.
  UpgradablePrimitive& RandomStat() {
    const int area = Int(0, 15);
    switch (Int(0, 6)) {
      case 0:
        return test_.Area(area).value;
      case 1:
        return test_.Area(area).speed;
      case 2:
        return test_.Area(area).capacity;
      case 3:
        return test_.Area(area).queueSize;
      case 4:
        return test_.Gate(Int(0, 7));
      case 5:
        return test_.Airport().frequency;
      default:
        return test_.Airport().level;
    }
  }

  void Upgrade() {
    // One upgrade in 21 opens an area instead, up to the 16 that exist.
    if (Int(0, 20) == 0) {
      int& opened = test_.catalogue->numberOfOpenedScenarios;
      opened = std::min(opened + 1, 16);
    } else {
      // A jump of up to 40 levels can pass several goals at once, yet each collect must still add
      // just one rung.
      RandomStat().level += Int(1, 40);
    }
    test_.achievements->UpdateUI();
  }

  void Collect(int k) {
    // Copies, not references: a successful collect refills the slot and changes the counts in
    // place, and the checks need the state before it.
    const Achievement before = test_.Slot(k);
    const int gems = test_.wallet->gems;
    const auto levels = test_.achievements->levels;
    bool complete = false;
    int pays = 0;
    if (!before.IsEmpty()) {
      const int collected = test_.achievements->CollectedRungs(before.type, before.dataIndex);
      // Reading goals at the collected count needs an unfinished chain, which CheckOffer asserts
      // after each step.
      complete =
          Progress(before.type, before.dataIndex) >= AchievementChains::goals[At(before.type)][At(collected)];
      pays = AchievementsManager::GemsFor(collected);
    }
    EXPECT_EQ(test_.achievements->Collect(k), complete);
    EXPECT_EQ(test_.wallet->gems, gems + (complete ? pays : 0));
    auto expected = levels;
    if (complete) ++expected[At(before.type)][At(before.dataIndex)];
    // Comparing all counts also catches a rung credited to the wrong chain or changed by a refused
    // collect.
    EXPECT_EQ(test_.achievements->levels, expected);
  }

  // A failed ASSERT leaves only this function, so the test's loop has to ask HasFatalFailure to
  // stop walking.
  void CheckOffer() {
    std::set<int> kinds;
    for (const Achievement& a : test_.achievements->achievements) {
      if (a.IsEmpty()) continue;
      EXPECT_TRUE(kinds.insert(a.type).second) << "kind " << a.type << " shown twice";
      ASSERT_GE(a.dataIndex, 0);
      ASSERT_LT(a.dataIndex, AchievementChains::ChainCount(a.type));
      const int collected = test_.achievements->CollectedRungs(a.type, a.dataIndex);
      ASSERT_LT(collected, Rungs(a.type)) << "a complete chain on offer";
      EXPECT_EQ(a.finalValue, AchievementChains::goals[At(a.type)][At(collected)]);
    }
    for (int type = 0; type < AchievementChains::kTypeCount; ++type) {
      for (int count : test_.achievements->levels[At(type)]) {
        ASSERT_GE(count, 0);
        // Equality is allowed here, unlike for a chain on show, because completed chains keep
        // their full count.
        ASSERT_LE(count, Rungs(type));
      }
    }
  }

  AchievementsTest& test_;
  std::mt19937 random_;
};

// Four saves of 2,500 steps each: 10,000 steps from several starting points.
TEST_F(AchievementsPropertyTest, RandomCollectsAndPurchasesKeepTheOfferSound) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    memory.DeleteAll();
    RandomWalk walk(*this, seed);
    walk.StoreRandomLevels();
    StartWithAchievements();
    // A fatal failure stays set for the whole test, so later seeds are set up but take no steps.
    for (int step = 0; step < 2500 && !HasFatalFailure(); ++step)
      walk.Step();
  }
}

}  // namespace
}  // namespace garrison
