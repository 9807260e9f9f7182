// The simulator's policies on the shipped base: they buy only what the
// wallet can pay, through the pop-ups' own handlers, so every level raised
// was paid for at its price.

#include "app/PurchasePolicy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "app/GameSession.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/FrameLoop.h"
#include "platform/PrefsTestSupport.h"

namespace garrison {
namespace {

// Every stat the pop-ups sell, in a fixed order.
std::vector<UpgradablePrimitive*> Stats() {
  GameItemsDataManager& c = *GameItemsDataManager::Instance();
  // The pointers lead into the live catalogue, so a level changed through them changes the game.
  // They hold as long as the catalogue's vectors are not resized.
  std::vector<UpgradablePrimitive*> stats;
  for (ScenarioModel& area : c.scenarios) {
    for (UpgradablePrimitive* s :
         {static_cast<UpgradablePrimitive*>(&area.value), static_cast<UpgradablePrimitive*>(&area.speed),
          static_cast<UpgradablePrimitive*>(&area.capacity),
          static_cast<UpgradablePrimitive*>(&area.queueSize)})
      stats.push_back(s);
  }
  for (SpawnerModel& spawner : c.spawners) {
    stats.push_back(&spawner.frequency);
    stats.push_back(&spawner.level);
  }
  for (QueueBundleModel& bundle : c.queueBundels) {
    for (UpgradableDouble& gate : bundle.items)
      stats.push_back(&gate);
  }
  for (UpgradableDouble& opening : c.director.items)
    stats.push_back(&opening);
  return stats;
}

class PurchasePolicyTest : public ::testing::Test {
 protected:
  // A constructor cannot use ASSERT, so the outcome is kept in a flag that each test asserts
  // before it touches a manager.
  PurchasePolicyTest() {
    std::ostringstream err;
    started_ = session_.Start("LevelScene", err);
    EXPECT_TRUE(started_) << err.str();
    FrameLoop().RunFrames(1);
  }
  // Overwrites the amount in place, without going through a purchase or an earning.
  void SetMoney(double amount) {
    MoneyUnit& money = MoneyManager::Instance()->money;
    const MoneyUnit value = MoneyUnit::Init(amount, 0);
    money.value = value.value;
    money.numberOfThreeZeros = value.numberOfThreeZeros;
  }

  // The session takes its options when it is made, before the body runs.
  static GameOptions OptionsFor(const TempDir& save) {
    GameOptions options;
    options.dataDir = save.Path().string();
    options.contentDir = GARRISON_TEST_CONTENT_DIR;
    options.seed = 4;
    return options;
  }

  // Members are built in this order and destroyed in reverse: the folder exists before the options
  // name it, and the session ends before the folder goes.
  TempDir save_;
  GameOptions options_ = OptionsFor(save_);
  GameSession session_{options_};
  bool started_ = false;
};

TEST_F(PurchasePolicyTest, EveryLevelBoughtWasAffordableAndPaidAtItsPrice) {
  ASSERT_TRUE(started_);
  // The three policies play on one session: each finds the levels its predecessors left, but a
  // wallet filled up again to 25000.
  for (PolicyKind kind : {PolicyKind::Cheapest, PolicyKind::Payback, PolicyKind::Hold}) {
    SetMoney(25000.0);
    const std::vector<UpgradablePrimitive*> stats = Stats();
    std::vector<int> levels;
    // Levels and money are noted before spending; the bill is worked out from them afterwards.
    for (const UpgradablePrimitive* s : stats)
      levels.push_back(s->level);
    const MoneyUnit before = MoneyManager::Instance()->money;

    const int bought = PurchasePolicy(kind).Spend();
    // What the raised levels cost, each at the price of the level it left.
    MoneyUnit paid = MoneyUnit::Init(0.0, 0);
    int raised = 0;
    for (std::size_t i = 0; i < stats.size(); ++i) {
      UpgradablePrimitive& stat = *stats[i];
      const int reached = stat.level;
      EXPECT_GE(reached, levels[i]);
      raised += reached - levels[i];
      // Walks the stat itself from its old level up again to add up the bill. A stat raised from 1
      // to 3 costs the price at 1 plus the price at 2; one that was not raised adds nothing.
      for (stat.level = levels[i]; stat.level < reached; ++stat.level) {
        stat.RecalculatePrice();
        paid = paid + stat.GetPrice();
      }
      // The level is back at its reached value, but the price is still that of the level before,
      // so it is worked out once more or the next purchase would use a stale price.
      stat.RecalculatePrice();
    }
    EXPECT_EQ(raised, bought) << static_cast<int>(kind);
    EXPECT_GT(bought, 0) << static_cast<int>(kind);
    const MoneyUnit after = MoneyManager::Instance()->money;
    EXPECT_GE(after.value, 0.0);
    const auto amount = [](const MoneyUnit& m) { return m.value * std::pow(1000.0, m.numberOfThreeZeros); };
    // Rounding is allowed for in proportion to the wallet: for 25000 the two amounts may differ by
    // 0.000025.
    EXPECT_NEAR(amount(after), amount(before - paid), 1e-9 * amount(before)) << static_cast<int>(kind);
    // Nothing the policy would still buy is affordable now.
    EXPECT_EQ(PurchasePolicy(kind).Spend(), 0) << static_cast<int>(kind);
  }
}

TEST_F(PurchasePolicyTest, HoldSavesForTheNextAreaAndNoneNeverBuys) {
  ASSERT_TRUE(started_);
  GameItemsDataManager& catalogue = *GameItemsDataManager::Instance();
  // Item 1 is the opening of the second area, the purchase that Hold saves for.
  const MoneyUnit area = catalogue.director.items[1].GetPrice();
  SetMoney(area.value * std::pow(1000.0, area.numberOfThreeZeros) * 0.99);
  EXPECT_EQ(PurchasePolicy(PolicyKind::Hold).Spend(), 0);
  // Something is within reach at 99 % of the area's price, so Hold's zero above is a choice and
  // not a lack of money.
  EXPECT_TRUE(PurchasePolicy::AnythingAffordable());
  EXPECT_EQ(PurchasePolicy(PolicyKind::None).Spend(), 0);

  SetMoney(area.value * std::pow(1000.0, area.numberOfThreeZeros));
  // A wallet that holds exactly the price is enough, and the purchase leaves exactly zero.
  EXPECT_EQ(PurchasePolicy(PolicyKind::Hold).Spend(), 1);
  EXPECT_EQ(catalogue.numberOfOpenedScenarios, 2);
  EXPECT_EQ(MoneyManager::Instance()->money.value, 0.0);

  SetMoney(0.0);
  EXPECT_FALSE(PurchasePolicy::AnythingAffordable());
  EXPECT_EQ(PurchasePolicy(PolicyKind::Cheapest).Spend(), 0);
}

TEST(ParsePolicyTest, KnowsTheFourNames) {
  EXPECT_EQ(ParsePolicy("none"), PolicyKind::None);
  EXPECT_EQ(ParsePolicy("cheapest"), PolicyKind::Cheapest);
  EXPECT_EQ(ParsePolicy("payback"), PolicyKind::Payback);
  EXPECT_EQ(ParsePolicy("hold"), PolicyKind::Hold);
  // An unknown name gives an empty optional rather than a default policy.
  EXPECT_FALSE(ParsePolicy("greedy").has_value());
}

}  // namespace
}  // namespace garrison
