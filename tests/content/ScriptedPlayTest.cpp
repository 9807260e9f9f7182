// The player's way through the base, end to end, by scripted taps: open the
// first area, buy its value level until the money runs out, close the
// pop-up with Escape; then open the reception and unlock the second gate,
// and open the second area at the Command Center (which closes its pop-up).
// Every purchase takes exactly its price and adds one level, a tap without
// the money buys nothing, and each restart finds the levels as bought.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/CameraController.h"
#include "platform/FrameLoop.h"
#include "platform/PrefsTestSupport.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/input/InputRouter.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/ui/Screen.h"
#include "ui/DirectorManager.h"
#include "ui/PopUpManager.h"

namespace garrison {
namespace {

constexpr int kSpareTaps = 2;  // value taps after the money has run out

struct Wallet {
  MoneyUnit money;
  int valueLevel = 0;
  int gateLevel = 0;
  MoneyUnit valuePrice;
  MoneyUnit gatePrice;
  MoneyUnit areaPrice;  // of the second area, at the Command Center
};

Wallet Read() {
  const GameItemsDataManager& catalogue = *GameItemsDataManager::Instance();
  const UpgradableDouble& value = catalogue.scenarios[0].value;
  const UpgradableDouble& gate = catalogue.queueBundels[0].items[1];
  return {MoneyManager::Instance()->money,       value.level, gate.level, value.GetPrice(), gate.GetPrice(),
          catalogue.director.items[1].GetPrice()};
}

class ScriptedPlayTest : public ::testing::Test {
 protected:
  ScriptedPlayTest() {
    Screen::width = 1280;
    Screen::height = 720;
    Screen::dpiScale = 1.0f;
    options_.dataDir = save_.Path().string();
    options_.contentDir = GARRISON_TEST_CONTENT_DIR;
    options_.seed = 11;
  }

  // A session that only sets the saved money, with the catalogue as the
  // store has it.
  Wallet SaveMoney(const std::function<MoneyUnit(const Wallet&)>& amount) {
    GameSession session(options_);
    std::ostringstream err;
    EXPECT_TRUE(session.Start("LevelScene", err)) << err.str();
    FrameLoop loop;
    loop.RunFrames(2);
    Wallet wallet = Read();
    // The amount only: the wallet's money keeps the key it is saved under.
    const MoneyUnit raised = amount(wallet);
    MoneyUnit& money = MoneyManager::Instance()->money;
    money.value = raised.value;
    money.numberOfThreeZeros = raised.numberOfThreeZeros;
    loop.Quit();
    return wallet;
  }

  // Plays the script until it is done and no pop-up is left on screen;
  // `check` sees the wallet before and after each line it names.
  void Play(const std::string& script,
            const std::function<void(const std::string&, const Wallet&, const Wallet&)>& check) {
    InputScript::Parsed parsed = InputScript::Parse(script, "play");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    GameSession session(options_);
    std::ostringstream err;
    ASSERT_TRUE(session.Start("LevelScene", err)) << err.str();
    ScriptPlayer player(std::move(parsed.commands), "play", "LevelScene");
    std::optional<std::string> delivered;
    player.onDelivered = [&delivered](const InputCommand& command) {
      delivered = command.target ? command.target->text() : command.key;
    };
    InputRouter router;
    FrameLoop loop;
    const PopUpManager& popUps = *PopUpManager::Instance();
    const DirectorManager& director = *DirectorManager::Instance();
    while (!player.finished() || popUps.isShowingUpScenario || popUps.isShowingUpQueneBundle ||
           director.isShowingUpPopUp) {
      ASSERT_LT(Time::time, 60.0) << "the script never finished";
      const Wallet before = Read();
      delivered.reset();
      ASSERT_TRUE(player.BeforeFrame(*SceneManager::Current(), router)) << player.error();
      if (delivered) check(*delivered, before, Read());
      loop.Step(1.0f / 60.0f);
    }
    loop.Quit();
  }

  GameOptions options_;
  TempDir save_;
};

TEST_F(ScriptedPlayTest, TappedPurchasesTakeTheirPriceAndSurviveARestart) {
  // Money for three value levels and half of the fourth.
  constexpr int kAffordable = 3;
  SaveMoney([](const Wallet& start) {
    UpgradableDouble value = GameItemsDataManager::Instance()->scenarios[0].value;
    MoneyUnit sum = start.valuePrice * 0.0;
    for (int i = 0; i < kAffordable; ++i) {
      sum = sum + value.GetPrice();
      ++value.level;
      value.RecalculatePrice();
    }
    return sum + value.GetPrice() * 0.5;
  });

  std::string script = "0.2 tap Scenarios/Oil Station\n";
  double t = 1.0;
  for (int i = 0; i < kAffordable + kSpareTaps; ++i, t += 0.3)
    script += std::to_string(t) + " tap ScenarioPopUp/ValueCell/ActionButton\n";
  script += std::to_string(t) + " key Escape\n";
  int bought = 0;
  int refused = 0;
  Play(script, [&](const std::string& line, const Wallet& before, const Wallet& after) {
    if (line != "ScenarioPopUp/ValueCell/ActionButton") return;
    if (before.money >= before.valuePrice) {
      EXPECT_EQ(after.money, before.money - before.valuePrice) << "value level " << before.valueLevel;
      EXPECT_EQ(after.valueLevel, before.valueLevel + 1);
      ++bought;
    } else {
      EXPECT_EQ(after.money, before.money);
      EXPECT_EQ(after.valueLevel, before.valueLevel);
      ++refused;
    }
  });
  EXPECT_EQ(bought, kAffordable);
  EXPECT_EQ(refused, kSpareTaps);

  // The reception and the Command Center: money for the second gate and
  // the second area, raised before the run.
  const Wallet saved = SaveMoney([](const Wallet& w) { return w.gatePrice + w.areaPrice; });
  EXPECT_EQ(saved.valueLevel, 1 + kAffordable);
  EXPECT_EQ(saved.gateLevel, 0);
  bool gateBought = false;
  bool areaOpened = false;
  Play(
      "0.2 tap Base Camp\n1 tap QueuePopUp/GateCell1/ActionButton\n1.5 key Escape\n"
      "2.5 tap Command Center\n3.5 tap DirectorPopUp/AreaCell1/ActionButton\n",
      [&](const std::string& line, const Wallet& before, const Wallet& after) {
        // The Command Center lies south of the first view: the player pans to it.
        if (line == "Escape")
          CameraController::Instance()->FocusOn(SceneManager::Current()->Find("Command Center")->transform());
        if (line == "QueuePopUp/GateCell1/ActionButton") {
          EXPECT_EQ(after.gateLevel, before.gateLevel + 1);
          EXPECT_EQ(after.money, before.money - before.gatePrice);
          gateBought = true;
        } else if (line == "DirectorPopUp/AreaCell1/ActionButton") {
          EXPECT_EQ(GameItemsDataManager::Instance()->numberOfOpenedScenarios, 2);
          EXPECT_EQ(after.money, before.money - before.areaPrice);
          areaOpened = true;
        }
      });
  EXPECT_TRUE(gateBought);
  EXPECT_TRUE(areaOpened);

  GameSession restarted(options_);
  std::ostringstream err;
  ASSERT_TRUE(restarted.Start("LevelScene", err)) << err.str();
  FrameLoop().RunFrames(1);
  const Wallet after = Read();
  EXPECT_EQ(after.valueLevel, 1 + kAffordable);
  EXPECT_EQ(after.gateLevel, 1);
  EXPECT_EQ(GameItemsDataManager::Instance()->numberOfOpenedScenarios, 2);
}

}  // namespace
}  // namespace garrison
