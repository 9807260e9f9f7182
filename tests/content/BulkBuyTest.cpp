/*
 * Buys upgrades on the shipped base through the pop-up's buttons and holds each bulk purchase
 * against a second reckoning: as many single presses, or the prices added up level by level. Press
 * sets a stat's level and the wallet by hand before it taps, so its calls don't depend on one
 * another, and PriceOf works out what a wallet must hold. Later tests hold the button's colour
 * against what a press really does, and check that the chosen mode is stored and a bad stored one
 * mended.
 */
#include <gtest/gtest.h>

#include "content/ShippedBaseTestSupport.h"
#include "platform/Prefs.h"
#include "ui/BuyMode.h"
#include "ui/PopUpManager.h"

namespace garrison {
namespace {

// The order is that of the BuyMode values, since a test casts the index of a button to its mode.
const char* const kModeButtons[] = {"BuyX1", "BuyX10", "BuyX100", "BuyMax"};

class BulkBuyTest : public ShippedBaseTest {
 protected:
  void SetUp() override {
    ShippedBaseTest::SetUp();
    popUps = PopUpManager::Instance();
    ASSERT_NE(popUps, nullptr);
    popUps->ShowUpScenario(0);
    Frames(1);
  }
  ScenarioModel& Area() { return catalogue->scenarios.at(0); }
  UpgradablePrimitive& Stat(const char* row) {
    const std::string name = row;
    if (name == "ValueCell") return Area().value;
    if (name == "SpeedCell") return Area().speed;
    if (name == "CapacityCell") return Area().capacity;
    // The queue's row has no branch of its own and ends up here, as would a row added later
    // without one.
    return Area().queueSize;
  }
  // The level and the money left after `presses` presses of `row` in `mode`,
  // from `level` and `money`; with everything the store then holds.
  struct Outcome {
    int level;
    MoneyUnit money;
    MoneyUnit price;
  };
  Outcome Press(const char* row, BuyMode mode, int presses, int level, const MoneyUnit& money) {
    Stat(row).level = level;
    // The level was set by hand, so the price has to be brought up to it before the pop-up plans a
    // purchase.
    Stat(row).RecalculatePrice();
    popUps->SetBuyMode(mode);
    SetMoney(money);
    for (int i = 0; i < presses; ++i)
      Tap(row, "ActionButton");
    return {Stat(row).level, wallet->money, Stat(row).GetPrice()};
  }
  // The total price of the next `levels` levels, bought alone.
  template <class Stat>
  static MoneyUnit PriceOf(Stat copy, int levels) {
    // The stat comes in by value, so the catalogue stays as it is. Each price is added before the
    // level moves on: three levels from level 1 add the prices at levels 1, 2 and 3. The first
    // price is taken as it stands, so it must already fit the level.
    MoneyUnit total = MoneyUnit::Init(0.0, 0);
    for (int i = 0; i < levels; ++i, ++copy.level, copy.RecalculatePrice())
      total = total + copy.GetPrice();
    return total;
  }

  PopUpManager* popUps = nullptr;
};

TEST_F(BulkBuyTest, APressInEachModeEndsWhereAsManySinglePressesEnd) {
  const MoneyUnit rich = MoneyUnit::Init(1.0, 40);
  const int speedTop = Area().speed.maxLevel;
  // One unit over the price of three levels, so that Max has to stop by itself and leave a
  // remainder. The sum starts at the stat's present level, which must be the level 1 its case
  // starts from.
  const MoneyUnit threeCapacity = PriceOf(Area().capacity, 3) + MoneyUnit::Init(1.0, 0);
  const struct {
    const char* row;
    BuyMode mode;
    int level;
    MoneyUnit money;
    int bought;
  } cases[] = {
      {"ValueCell", BuyMode::X10, 20, rich, 10},  // across the band at 25
      {"ValueCell", BuyMode::X100, 1, rich, 100},
      {"SpeedCell", BuyMode::X10, speedTop - 3, rich, 3},  // stops at the maximum
      {"SpeedCell", BuyMode::Max, speedTop - 2, rich, 2},
      {"CapacityCell", BuyMode::Max, 1, threeCapacity, 3},
      {"ValueCell", BuyMode::Max, 1, PriceOf(Area().value, 300), 300},
      {"QueueCell", BuyMode::X10, 1, MoneyUnit::Init(1.0, 0), 0},  // short: nothing
  };
  // The wallets in the table were worked out before this loop, while the stats were untouched;
  // each pass then sets its own level and money.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " from level " + std::to_string(c.level));
    const Outcome bulk = Press(c.row, c.mode, 1, c.level, c.money);
    // The same start is played again with single presses. Ten levels from three below the maximum
    // come to three presses, and the case that is short of money comes to none.
    const Outcome single = Press(c.row, BuyMode::X1, c.bought, c.level, c.money);
    EXPECT_EQ(bulk.level, c.level + c.bought);
    EXPECT_EQ(bulk.level, single.level);
    EXPECT_TRUE(bulk.money == single.money);
    EXPECT_TRUE(bulk.price == single.price);
  }
}

TEST_F(BulkBuyTest, MaxBuysEveryLevelTheMoneyExactlyCovers) {
  // A wallet equal to the price counts as enough: three levels from level 1 end at 4 with nothing
  // left. A test for strictly more money would stop at level 3.
  const Outcome max = Press("CapacityCell", BuyMode::Max, 1, 1, PriceOf(Area().capacity, 3));
  EXPECT_EQ(max.level, 4);
  EXPECT_TRUE(max.money == MoneyUnit::Init(0.0, 0)) << max.money.ToString();
}

// Each redraw plans every row again; one per purchased level made a Max
// press of thousands of levels freeze the game.
TEST_F(BulkBuyTest, AMaxPressOfManyLevelsTellsTheMoneyChangeOnce) {
  int changes = 0;
  const auto token = wallet->MoneyChangedAction.Subscribe([&] { ++changes; });
  // With no presses this just sets the level, mode and wallet. Setting the wallet may itself raise
  // the action, so the count is cleared before the one tap that is measured.
  const Outcome max = Press("ValueCell", BuyMode::Max, 0, 1, PriceOf(Area().value, 2000));
  changes = 0;
  Tap("ValueCell", "ActionButton");
  // The handler refers to a local variable, so it must be gone before the test returns.
  wallet->MoneyChangedAction.Unsubscribe(token);
  EXPECT_EQ(Area().value.level, max.level + 2000);
  EXPECT_EQ(changes, 1);
}

TEST_F(BulkBuyTest, TheButtonShowsTheTotalOfTheLevelsAPressBuys) {
  Area().value.level = 20;
  Area().value.RecalculatePrice();
  const MoneyUnit ten = PriceOf(Area().value, 10);
  popUps->SetBuyMode(BuyMode::X10);
  SetMoney(ten);
  EXPECT_TRUE(IsWhite("ValueCell"));
  // One unit short of ten levels. X10 buys fewer than ten at the top of a stat, but never because
  // the money runs out.
  SetMoney(ten - MoneyUnit::Init(1.0, 0));
  EXPECT_FALSE(IsWhite("ValueCell")) << "ten levels are not paid";
  Tap("ValueCell", "ActionButton");
  EXPECT_EQ(Area().value.level, 20) << "a short press buys none of them";
}

// A white button promises that a press buys: far along the value curve,
// where a total of many levels is summed in rounded steps, wallets a hair
// either side of the shown total must still agree with the press.
TEST_F(BulkBuyTest, TheButtonIsWhiteExactlyWhenAPressBuys) {
  // Doubles lie about 2.2e-16 apart just above 1 and half that below, so these factors are one to
  // four steps away from it. The product may still round back to the total itself.
  const double hairs[] = {1.0 - 4e-16, 1.0 - 2e-16, 1.0, 1.0 + 2e-16, 1.0 + 4e-16};
  for (const int level : {20, 1400, 3000, 5000}) {
    for (const BuyMode mode : {BuyMode::X10, BuyMode::X100}) {
      const int count = mode == BuyMode::X10 ? 10 : 100;
      for (const double hair : hairs) {
        // A press that bought has moved the level on, so every wallet starts again from the same
        // one.
        Area().value.level = level;
        Area().value.RecalculatePrice();
        const MoneyUnit total = PriceOf(Area().value, count);
        popUps->SetBuyMode(mode);
        SetMoney(MoneyUnit::Init(total.value * hair, total.numberOfThreeZeros));
        // The colour is read before the tap, as a purchase changes the level and wallet it depends
        // on.
        const bool white = IsWhite("ValueCell");
        Tap("ValueCell", "ActionButton");
        EXPECT_EQ(white, Area().value.level == level + count)
            << "level " << level << ", " << count << " levels, wallet x" << hair;
      }
    }
  }
}

TEST_F(BulkBuyTest, EachPopUpsSwitchSetsTheModeAndTheStoreKeepsIt) {
  for (const char* popUp : {"ScenarioPopUp", "SpawnerPopUp", "QueuePopUp"}) {
    // All three are closed whichever is open, the area's being open from SetUp, so that each
    // switch is tapped with just its own pop-up up.
    popUps->OnCloseScenario();
    popUps->OnCloseSpawner();
    popUps->OnCloseQueneBundle();
    Frames(30);
    const std::string name = popUp;
    if (name == "ScenarioPopUp") popUps->ShowUpScenario(0);
    if (name == "SpawnerPopUp") popUps->ShowUpSpawner(0);
    if (name == "QueuePopUp") popUps->ShowUpQueneBundle(0);
    Frames(30);
    // Each pop-up ends on BuyX1 and the next begins on BuyMax, so a switch that did nothing could
    // not pass on the mode left by the one before.
    for (int m = 3; m >= 0; --m) {
      SCOPED_TRACE(name + "/" + kModeButtons[m]);
      Tap(popUp, kModeButtons[m]);
      EXPECT_EQ(popUps->buyMode, static_cast<BuyMode>(m));
      EXPECT_EQ(BuyModeSetting::Load(), static_cast<BuyMode>(m));
    }
  }
}

TEST_F(BulkBuyTest, AStoredModeTheGameDoesNotKnowFallsBackToOneLevel) {
  // The modes run from 0 to 3, so -1 and 4 are the nearest values outside on either side.
  for (int stored : {-1, 4, 99}) {
    PlayerPrefs::SetInt(BuyModeSetting::kKey, stored);
    LogCapture capture;
    EXPECT_EQ(BuyModeSetting::Load(), BuyMode::X1) << stored;
    EXPECT_EQ(capture.Count("BuyMode: not a buying mode (" + std::to_string(stored) + "); using 0"), 1);
    // The fallback of -7 is no mode, so a key that was deleted instead of mended would show here.
    EXPECT_EQ(PlayerPrefs::GetInt(BuyModeSetting::kKey, -7), 0) << "the mended value is stored";
  }
}

}  // namespace
}  // namespace garrison
