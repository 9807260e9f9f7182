// What a buy button tells before the purchase, on the shipped base: how
// long the income of the last minute takes to pay a grey one (redrawn once
// a second, not every frame), and what the shown levels add.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/ShippedBaseTestSupport.h"
#include "economy/Formatter.h"
#include "economy/ScenarioModel.h"
#include "platform/Time.h"
#include "ui/BulkPurchase.h"
#include "ui/DirectorManager.h"
#include "ui/PopUpManager.h"
#include "ui/UIController.h"
#include "world/Character.h"

namespace garrison {
namespace {

class PurchaseHintsTest : public ShippedBaseTest {
 protected:
  void OpenFirstArea() {
    PopUpManager::Instance()->ShowUpScenario(0);
    Frames(30);
  }
  // An income of `perMinute` in the display's last minute, paid to a
  // soldier as the rate counts it, leaving `left`.
  void Earn(double perMinute, double left) {
    Character* soldier = scene->CreateGameObject("Paid soldier")->AddComponent<Character>();
    soldier->MadeMoney(MoneyUnit::Init(perMinute / 2, 0));  // the wallet doubles it
    SetMoney(MoneyUnit::Init(left, 0));
  }
  std::string Afford(const std::string& row) const { return TextOf(row, "AffordLabel"); }
};

TEST_F(PurchaseHintsTest, AGreyButtonShowsTheTimeToAffordItsShownTotalOncePerSecond) {
  OpenFirstArea();
  Tap("ScenarioPopUp", "BuyX10");
  Earn(20.0, 0.0);
  Frames(70);  // past the next redraw
  const ScenarioModel& area = catalogue->scenarios[0];
  const MoneyUnit total = BulkPurchase::Plan(area.value, BuyMode::X10, wallet->money, false).total;
  const auto expected = Formatter::TimeToAfford(total, wallet->money, UIController::IncomePerMinute());
  ASSERT_TRUE(expected.has_value());
  EXPECT_EQ(Afford("ValueCell"), *expected);
  EXPECT_FALSE(IsWhite("ValueCell"));

  // A bigger income shows within a second, not at the next frame.
  Earn(500.0, 0.0);
  Frames(1);
  EXPECT_EQ(Afford("ValueCell"), *expected);
  Frames(62);
  EXPECT_NE(Afford("ValueCell"), *expected);

  // A button that turns white drops it at once.
  SetMoney(total);
  EXPECT_TRUE(IsWhite("ValueCell"));
  EXPECT_EQ(Afford("ValueCell"), "");
}

TEST_F(PurchaseHintsTest, NoIncomeNoTimeToAfford) {
  OpenFirstArea();
  SetMoney(MoneyUnit::Init(0.0, 0));
  Frames(130);
  EXPECT_EQ(Afford("ValueCell"), "");
  EXPECT_EQ(Afford("SpeedCell"), "");
}

TEST_F(PurchaseHintsTest, EachRowShowsWhatItsShownLevelsAdd) {
  OpenFirstArea();
  SetMoney(MoneyUnit::Init(0.0, 0));
  const ScenarioModel& area = catalogue->scenarios[0];
  const std::string value = TextOf("ValueCell", "GainLabel");
  EXPECT_EQ(value.front(), '+');
  EXPECT_NE(value.find(" per training"), std::string::npos) << value;
  EXPECT_EQ(TextOf("SpeedCell", "GainLabel"),
            "\xE2\x88\x92"
            "0.8 s per training");
  EXPECT_EQ(TextOf("CapacityCell", "GainLabel"), "+1 soldier");
  EXPECT_EQ(TextOf("QueueCell", "GainLabel"), "+1 space");
  Tap("ScenarioPopUp", "BuyX10");
  EXPECT_EQ(TextOf("SpeedCell", "GainLabel"),
            "\xE2\x88\x92"
            "8 s per training");
  const int roomForCapacity = std::min(10, area.capacity.maxLevel - area.capacity.level);
  EXPECT_EQ(TextOf("CapacityCell", "GainLabel"), "+" + std::to_string(roomForCapacity) + " soldiers");
}

TEST_F(PurchaseHintsTest, TheArrivalsRowsShowTheirGainsToo) {
  PopUpManager::Instance()->ShowUpSpawner(0);
  Frames(30);
  EXPECT_EQ(TextOf("SeatsCell", "GainLabel"), "+1 seat");
  const std::string interval = TextOf("FrequencyCell", "GainLabel");
  EXPECT_EQ(interval.rfind("\xE2\x88\x92", 0), 0u) << interval;
  EXPECT_NE(interval.find(" s per airplane"), std::string::npos) << interval;
}

TEST_F(PurchaseHintsTest, TheCommandCentersNextAreaShowsItsTimeToAffordToo) {
  Earn(20.0, 0.0);
  DirectorManager::Instance()->OnClick();
  Frames(70);
  const MoneyUnit& price = catalogue->director.items[1]._currentPrice;
  EXPECT_EQ(
      TextOf("AreaCell1", "AffordLabel"),
      Formatter::TimeToAfford(price, wallet->money, UIController::IncomePerMinute()).value_or("nothing"));
}

TEST_F(PurchaseHintsTest, AnOpenGateShowsItsFasterCheckInAndTheNextOneItsOpening) {
  PopUpManager::Instance()->ShowUpQueneBundle(0);
  Frames(30);
  const std::string faster = TextOf("GateCell0", "GainLabel");
  EXPECT_EQ(faster.rfind("\xE2\x88\x92", 0), 0u) << faster;
  EXPECT_NE(faster.find(" s per check-in"), std::string::npos) << faster;
  EXPECT_EQ(TextOf("GateCell1", "GainLabel"), "+1 gate");
}

}  // namespace
}  // namespace garrison
