/*
 * Sends key presses to the shipped base and checks that they act like the matching buttons, and
 * only where they should. The fixture opens two areas and fills the wallet, then each test opens a
 * pop-up, lets frames run so that it settles, presses a key and looks at the result. That result
 * is read from the pop-up stack, the level of a row, the wallet, or the page shown. Pop-ups are
 * told apart on the stack by the address of their own flag, so the tests compare pointers. The
 * last tests cover the hints on the buttons and a row that can go no higher.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/ShippedBaseTestSupport.h"
#include "economy/BoostType.h"
#include "platform/Scene.h"
#include "platform/ui/PopUpStack.h"
#include "progression/AchievementsManager.h"
#include "progression/BigUpgradesManager.h"
#include "progression/BoostsController.h"
#include "progression/GoalManager.h"
#include "ui/DirectorManager.h"
#include "ui/PopUpManager.h"
#include "ui/SettingsManager.h"

namespace garrison {
namespace {

class KeyboardShortcutsTest : public ShippedBaseTest {
 protected:
  void SetUp() override {
    // The base SetUp must come first: catalogue and the managers are used right after it.
    ShippedBaseTest::SetUp();
    popUps = PopUpManager::Instance();
    boosts = BoostsController::Instance();
    stack = PopUpStack::Instance();
    ASSERT_TRUE(popUps != nullptr && boosts != nullptr && stack != nullptr);
    ASSERT_GE(catalogue->scenarios.size(), 2u);
    // Two open areas give the arrow keys a second page to turn to, index 1, and leave the area at
    // index 2 as the next one to open.
    catalogue->numberOfOpenedScenarios = 2;
    SetMoney(MoneyUnit::Init(1.0, 30));
  }
  void Press(const std::string& key) {
    scene->SendKeyDown(key);
    Frames(60);
  }
  // Row 0 to 3 follows the order of the digit keys, so key "3" belongs to row 2, the capacity. The
  // row is not checked against the array, so callers must stay in that range.
  int Level(int row) const {
    const ScenarioModel& area = catalogue->scenarios.at(0);
    const UpgradablePrimitive* stats[] = {&area.value, &area.speed, &area.capacity, &area.queueSize};
    return stats[row]->level;
  }

  PopUpManager* popUps = nullptr;
  BoostsController* boosts = nullptr;
  PopUpStack* stack = nullptr;
};

TEST_F(KeyboardShortcutsTest, AKeyDoesWhatATapDoesOnlyWhereItsPopUpIsOnTop) {
  const std::function<void()> nothing = [] {};
  const std::function<void()> area = [this] { popUps->ShowUpScenario(0); };
  const struct {
    const char* key;
    const char* open;  // what is on screen before the key
    std::function<void()> openIt;
    // A function rather than a pointer, so the manager's instance is looked up only once the key
    // has been pressed.
    std::function<const void*()> topAfter;
  } cases[] = {
      {"C", "nothing", nothing, [] { return &DirectorManager::Instance()->isShowingUpPopUp; }},
      {"B", "nothing", nothing, [] { return &BigUpgradesManager::Instance()->isShowingUpPopUp; }},
      {"A", "nothing", nothing, [] { return &AchievementsManager::Instance()->isShowingUpPopUp; }},
      {"G", "nothing", nothing, [] { return &GoalManager::Instance()->isShowingUpPopUp; }},
      {"S", "nothing", nothing, [] { return &SettingsManager::Instance()->popUp.isShowingUp; }},
      {"C", "the area pop-up", area, [this] { return &popUps->isShowingUpScenario; }},
  };
  // In the last case C is pressed over the area pop-up, and the area pop-up must still be on top
  // afterwards.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " over " + c.open);
    c.openIt();
    Frames(60);
    Press(c.key);
    EXPECT_EQ(stack->Top(), c.topAfter());
    // Empties the stack, with frames after each close, so the next case starts with nothing open.
    while (stack->CloseTop())
      Frames(60);
    Frames(60);
  }
}

TEST_F(KeyboardShortcutsTest, DigitsBuyTheAreaRowsAndArrowsPageOnlyInTheAreaPopUp) {
  Press("1");
  EXPECT_EQ(Level(0), 1) << "no pop-up open: nothing bought";
  popUps->ShowUpScenario(0);
  Frames(60);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    const int before = Level(row);
    Press(std::to_string(row + 1));
    EXPECT_EQ(Level(row), before + 1);
  }
  Press("Right");
  EXPECT_EQ(popUps->currentIndex, 1);
  Press("Left");
  EXPECT_EQ(popUps->currentIndex, 0);
}

TEST_F(KeyboardShortcutsTest, ReturnTakesTheOfferOnTop) {
  Press("Return");
  // The wallet is emptied before the amount is noted, so the comparison below sees just what the
  // offer pays.
  SetMoney(MoneyUnit::Init(0.0, 0));
  const MoneyUnit before = wallet->money;
  boosts->OnBoost(static_cast<int>(BoostType::BoxMoney));
  Frames(60);
  ASSERT_EQ(stack->Top(), &boosts->isShowingUpPopUp);
  Press("Return");
  EXPECT_TRUE(before < wallet->money);

  const int hours = wallet->numberOfOfflineHours;
  boosts->OnOfflineEarning();
  Frames(60);
  ASSERT_EQ(stack->Top(), &boosts->isOfflineEarningPopUp);
  Press("Return");
  EXPECT_EQ(wallet->numberOfOfflineHours, hours + 1);
}

// What Ctrl shows: each button that a key presses carries that key.
TEST_F(KeyboardShortcutsTest, EachButtonAKeyPressesCarriesItsKeyAsAHint) {
  // Looked up through the parent, because ActionButton is a name that several cells share.
  const auto hint = [this](const std::string& parent, const std::string& name) {
    return Child(parent, name)->GetComponent<Button>()->keyHint;
  };
  popUps->ShowUpScenario(0);
  Frames(60);
  const char* rows[] = {"ValueCell", "SpeedCell", "CapacityCell", "QueueCell"};
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(hint(rows[k], "ActionButton"), std::to_string(k + 1)) << rows[k];
  EXPECT_EQ(hint("ScenarioPopUp", "CloseButton"), "Esc");
  EXPECT_EQ(hint("ScenarioPopUp", "LeftButton"), "\xE2\x86\x90");
  EXPECT_EQ(hint("HUD", "SettingsButton"), "S");
  EXPECT_EQ(hint("HUD", "BigUpgradesButton"), "B");
  Press("Escape");
  popUps->ShowUpQueneBundle(0);
  Frames(60);
  EXPECT_EQ(hint("GateCell0", "ActionButton"), "1");
  EXPECT_EQ(hint("GateCell1", "ActionButton"), "2");
  Press("Escape");
  // With areas 0 and 1 open, cell 2 is the next to buy and carries the Enter hint, while cell 3
  // has none.
  Press("C");
  EXPECT_EQ(hint("AreaCell2", "ActionButton"), "Enter");
  EXPECT_EQ(hint("AreaCell3", "ActionButton"), "");
}

// A row at its top level shows a check mark instead of its button; its key
// must not buy past the top either.
TEST_F(KeyboardShortcutsTest, ADigitDoesNotBuyARowAtItsTopLevel) {
  ScenarioModel& area = catalogue->scenarios.at(0);
  // Set before the pop-up opens, so the row is already at its top when shown. The money from SetUp
  // stays, so a lack of it can't be what stops the purchase.
  area.speed.level = area.speed.maxLevel;
  area.speed.RecalculatePrice();
  popUps->ShowUpScenario(0);
  Frames(60);
  Press("2");
  EXPECT_EQ(area.speed.level, area.speed.maxLevel);
}

}  // namespace
}  // namespace garrison
