/*
 * Drives the pop-ups of the shipped base through their manager and through taps on their buttons,
 * then checks labels, levels, money and flags. A test typically opens a pop-up, changes the
 * catalogue or the wallet behind it, and calls UpdateUI() or runs frames so that the widgets catch
 * up. Area() and Gate() hand out references into the catalogue, so a change made through them is
 * what the pop-up draws and sells. An open area or spawner pop-up is closed before the next kind
 * is opened, because an opening is ignored while another is shown.
 */
#include "ui/PopUpManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/ShippedBaseTestSupport.h"
#include "economy/Customization.h"
#include "platform/ui/LongPress.h"
#include "platform/ui/SlideUpPopUp.h"
#include "platform/ui/Slider.h"
#include "progression/BigUpgradesManager.h"
#include "ui/DirectorManager.h"
#include "world/ClickManager.h"

namespace garrison {
namespace {

class PopUpManagerTest : public ShippedBaseTest {
 protected:
  void SetUp() override {
    ShippedBaseTest::SetUp();
    popUps = PopUpManager::Instance();
    // A fatal failure in SetUp() skips the test body, so the tests can use popUps without a check
    // of their own.
    ASSERT_NE(popUps, nullptr);
  }
  // A negative index becomes a huge size_t in the cast, so at() throws for it just as it does for
  // one past the end.
  ScenarioModel& Area(int i) { return catalogue->scenarios.at(static_cast<std::size_t>(i)); }
  UpgradableDouble& Gate(int i) {
    return catalogue->queueBundels.at(0).items.at(static_cast<std::size_t>(i));
  }
  // One frame is enough to read texts and flags. The slide is still under way then, so a test that
  // reads positions at rest has to run more.
  void OpenArea(int i) {
    popUps->ShowUpScenario(i);
    Frames(1);
  }
  float X(GameObject* o) const { return o->transform()->position().x; }

  PopUpManager* popUps = nullptr;
};

// The bar shows the place within a band of 25. Level 26 is the first of its band, 1 / 25 = 0.04,
// and level 50 is the last, 25 / 25 = 1. Levels 25 and 26 sit on either side of the edge, where an
// error of one would show.
TEST_F(PopUpManagerTest, TheLevelBandCoversTwentyFiveValueLevels) {
  const struct {
    int level;
    const char* left;
    const char* right;
    float bar;
  } cases[] = {{1, "LVL 1", "LVL 25", 0.04f},
               {25, "LVL 1", "LVL 25", 1.0f},
               {26, "LVL 26", "LVL 50", 0.04f},
               {50, "LVL 26", "LVL 50", 1.0f}};
  OpenArea(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // The level is written straight into the model, past the purchase code that would redraw the
    // pop-up, so UpdateUI() has to run before the labels are read.
    Area(0).value.level = c.level;
    popUps->UpdateUI();
    EXPECT_EQ(popUps->leftLevelLabel->text, c.left);
    EXPECT_EQ(popUps->rightLevelLabel->text, c.right);
    EXPECT_FLOAT_EQ(popUps->levelProgressSlider->normalizedValue(), c.bar);
  }
}

TEST_F(PopUpManagerTest, TheTrainingSpeedUpgradeShortensTheShownTrainingTime) {
  OpenArea(0);
  Area(0).speed.value = 12.0;
  BigUpgradesManager::Instance()->levels[static_cast<std::size_t>(BigUpgradeType::TrainingSpeed)] = 4;
  popUps->UpdateUI();
  EXPECT_EQ(popUps->speedInfoLabel->text, "10s") << "12 s / 1.2";
}

TEST_F(PopUpManagerTest, CountsReadInTheSingularForOne) {
  OpenArea(0);
  for (int n : {1, 2}) {
    Area(0).capacity.level = n;
    Area(0).queueSize.level = n;
    popUps->UpdateUI();
    EXPECT_EQ(popUps->capacityInfoLabel->text, n == 1 ? "1 soldier" : "2 soldiers");
    EXPECT_EQ(popUps->queueInfoLabel->text, n == 1 ? "1 space" : "2 spaces");
  }
  // The spawner's pop-up does not open over the area's, so this one is closed first, and a frame
  // lets the closing begin.
  popUps->OnCloseScenario();
  Frames(1);
  catalogue->spawners.at(0).level.level = 1;
  popUps->ShowUpSpawner(0);
  Frames(1);
  EXPECT_EQ(popUps->capacityInfoSpawnerLabel->text, "1 seat");
}

TEST_F(PopUpManagerTest, MoneyEqualToThePriceAffordsEveryKindOfRowAndBuysIt) {
  OpenArea(0);
  // Exactly the price is the edge between a white and a grey button: equality has to count as
  // affordable, and the purchase then leaves zero.
  SetMoney(Area(0).value._currentPrice);
  EXPECT_TRUE(IsWhite("ValueCell"));
  Tap("ValueCell", "ActionButton");
  EXPECT_EQ(Area(0).value.level, 2);
  EXPECT_EQ(MoneyUnit::Compare(wallet->money, MoneyUnit::Init(0.0, 0)), std::weak_ordering::equivalent);
  EXPECT_FALSE(IsWhite("ValueCell")) << "redrawn after the purchase";
  popUps->OnCloseScenario();
  Frames(1);

  popUps->ShowUpSpawner(0);
  Frames(1);
  SetMoney(catalogue->spawners.at(0).frequency._currentPrice);
  EXPECT_TRUE(IsWhite("FrequencyCell"));
  popUps->OnCloseSpawner();
  Frames(1);

  popUps->ShowUpQueneBundle(0);
  Frames(1);
  SetMoney(Gate(1)._currentPrice);
  EXPECT_TRUE(IsWhite("GateCell1")) << "a reception cell too is affordable at exactly its price";
  Tap("GateCell1", "ActionButton");
  EXPECT_EQ(Gate(1).level, 1);
}

// Every buyer at a price of 30 against wallets a few ulps either side of
// 30 coins held as 3e-8 billions (a mantissa far below 1, as spending
// leaves behind): a level is raised exactly when its price left the wallet;
// a refusal leaves level, money and gems as they were.
TEST_F(PopUpManagerTest, EveryBuyerRaisesALevelOnlyWhenThePaymentWentThrough) {
  BigUpgradesManager* bigUpgrades = BigUpgradesManager::Instance();
  DirectorManager* director = DirectorManager::Instance();
  ASSERT_NE(director, nullptr);
  // Level and price come through functions that return references, so the loop below can reset
  // them before a purchase and read them again after it, whichever model they live in.
  struct Buyer {
    const char* name;
    std::function<int&()> level;
    std::function<MoneyUnit&()> price;
    std::function<void()> buy;
  };
  // stat is a pointer to a member of ScenarioModel, which lets one lambda describe all four rows
  // of the area's pop-up.
  const auto row = [this](const char* cell, auto stat, BuyMode mode = BuyMode::X1) {
    return Buyer{cell, [this, stat]() -> int& { return (Area(0).*stat).level; },
                 [this, stat]() -> MoneyUnit& { return (Area(0).*stat)._currentPrice; },
                 [this, cell, mode] {
                   // The first row buyer opens the area and it stays open for the others. The mode
                   // goes back to X1 after the tap, so a Max purchase does not carry over to the
                   // next buyer.
                   if (!popUps->isShowingUpScenario) OpenArea(0);
                   popUps->SetBuyMode(mode);
                   Tap(cell, "ActionButton");
                   popUps->SetBuyMode(BuyMode::X1);
                 }};
  };
  // These buyers call the manager's purchase methods directly, so the spawner's pop-up need not be
  // open, and the area's pop-up from the rows before may stay.
  const auto spawner = [this](auto stat, void (PopUpManager::*buy)()) {
    return Buyer{"airplane", [this, stat]() -> int& { return (catalogue->spawners.at(0).*stat).level; },
                 [this, stat]() -> MoneyUnit& { return (catalogue->spawners.at(0).*stat)._currentPrice; },
                 [this, buy] { (popUps->*buy)(); }};
  };
  const std::vector<Buyer> buyers = {
      row("ValueCell", &ScenarioModel::value),
      row("SpeedCell", &ScenarioModel::speed),
      row("CapacityCell", &ScenarioModel::capacity),
      row("QueueCell", &ScenarioModel::queueSize),
      row("ValueCell", &ScenarioModel::value, BuyMode::Max),
      spawner(&SpawnerModel::frequency, &PopUpManager::OnFrequencySpawnerUpgrade),
      spawner(&SpawnerModel::level, &PopUpManager::OnLevelSpawnerUpgrade),
      {"check-in gate", [this]() -> int& { return Gate(1).level; },
       [this]() -> MoneyUnit& { return Gate(1)._currentPrice; }, [this] { popUps->OnQueueBundleUpgrade(1); }},
      {"next area", [this]() -> int& { return catalogue->director.items.at(1).level; },
       [this]() -> MoneyUnit& { return catalogue->director.items.at(1)._currentPrice; },
       [director] { director->OnQueueBundleUpgrade(1); }},
  };
  for (const Buyer& buyer : buyers) {
    const int level = buyer.level();
    for (int ulps = -3; ulps <= 3; ++ulps) {
      SCOPED_TRACE(std::string(buyer.name) + ", " + std::to_string(ulps) + " ulps");
      // A purchase in the round before changed the level, and with it perhaps the price and the
      // number of open areas, so each round sets all of them afresh.
      buyer.level() = level;
      buyer.price().value = 30.0;
      buyer.price().numberOfThreeZeros = 0;
      catalogue->numberOfOpenedScenarios = 1;
      MoneyUnit held = MoneyUnit::Init(3e-8, 3);
      // Moves the amount one representable double at a time: for ulps = -2, i takes the values 0
      // and -1 and the value drops twice; for ulps = 0 the loop does not run.
      for (int i = 0; i != ulps; i += ulps > 0 ? 1 : -1)
        held.value = std::nextafter(held.value, ulps > 0 ? 1.0 : 0.0);
      SetMoney(held);
      buyer.buy();
      const MoneyUnit after = wallet->money;
      EXPECT_GE(after.value, 0.0);
      EXPECT_EQ(buyer.level() != level, ulps > 0) << "more than 30 coins pay, 30 as held here do not";
      if (buyer.level() == level) {
        // Exact equality is intended. A refusal that took the price off and added it back could
        // alter the last bits of the amount, and this would catch it.
        EXPECT_EQ(after.value, held.value) << "refused, the wallet is as it was";
        EXPECT_EQ(after.numberOfThreeZeros, held.numberOfThreeZeros);
        EXPECT_EQ(catalogue->numberOfOpenedScenarios, 1);
      } else {
        EXPECT_LT(after, held) << "a level raised was paid for: " << after.ToString();
      }
    }
  }
  // Gems are whole numbers, so the edge is a single gem. One short is refused and keeps price - 1;
  // the exact price raises the level to 1 and leaves 0. The short case runs first, as the second
  // one needs the level still at 0.
  for (const int short_ : {1, 0}) {
    const int price = BigUpgradesManager::prices[0][0];
    wallet->gems = price - short_;
    bigUpgrades->OnUpgrade(0);
    EXPECT_EQ(bigUpgrades->levels[0], short_ == 0 ? 1 : 0) << short_;
    EXPECT_EQ(wallet->gems, short_ == 0 ? 0 : price - 1) << short_;
  }
}

TEST_F(PopUpManagerTest, AShortWalletBuysNothingAndSaysSoWhereTheRowsLogIt) {
  OpenArea(0);
  SetMoney(MoneyUnit::Init(1.0, 0));
  LogCapture capture;
  Tap("ValueCell", "ActionButton");
  Tap("CapacityCell", "ActionButton");
  EXPECT_EQ(Area(0).value.level, 1);
  EXPECT_EQ(Area(0).capacity.level, 1);
  EXPECT_EQ(capture.Count("Not enough money"), 1) << "only the capacity row logs";
  EXPECT_FALSE(IsWhite("ValueCell"));
}

TEST_F(PopUpManagerTest, BuyingTheLastSpeedLevelShowsTheCheckmarkAndEndsTheHeldPress) {
  OpenArea(0);
  UpgradableDouble& speed = Area(0).speed;
  // One level below the cap, so the first purchase of the held press is also the last one
  // possible. The level was set by hand, so the price has to be recalculated to match it.
  speed.level = speed.maxLevel - 1;
  speed.RecalculatePrice();
  SetMoney(MoneyUnit::Init(1.0, 10));
  GameObject* button = Child("SpeedCell", "ActionButton");
  auto* hold = button->GetComponent<LongPress>();
  // The pointer goes down and is never lifted, so if the press has ended after the 60 frames, it
  // was the purchase of the last level that ended it and not a release.
  button->GetComponent<Button>()->PointerDown(0);
  ASSERT_TRUE(hold->isDown);
  Frames(60);
  EXPECT_EQ(speed.level, speed.maxLevel);
  EXPECT_TRUE(Child("SpeedCell", "Checkmark")->activeSelf());
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(hold->isDown);
  EXPECT_FALSE(hold->spriteAnimation1->activeSelf());
}

TEST_F(PopUpManagerTest, UnlockingAGateRaisesTheNotificationOnceAndOffersTheNextGate) {
  Gate(1).level = 1;
  Gate(1).RecalculatePrice();
  popUps->ShowUpQueneBundle(0);
  Frames(1);
  // Open gates carry their name, the first closed one offers itself as "Unlock", and the listed
  // cells after it are hidden. Names count from 1 while cells count from 0, so with gates 0 and 1
  // open, GateCell2 is the offer.
  const struct {
    const char* cell;
    bool shown;
    const char* title;
  } before[] = {{"GateCell0", true, "Base Camp 1"}, {"GateCell1", true, "Base Camp 2"},
                {"GateCell2", true, "Unlock"},      {"GateCell3", false, ""},
                {"GateCell7", false, ""},           {"GateCell8", false, ""}};
  for (const auto& c : before) {
    EXPECT_EQ(Named(c.cell)->activeSelf(), c.shown) << c.cell;
    if (c.shown) {
      EXPECT_EQ(TextOf(c.cell, "Title"), c.title);
    }
  }
  EXPECT_FALSE(Child("GateCell2", "QueueSpeedPanel")->activeSelf());
  EXPECT_TRUE(Child("GateCell2", "AddLabel")->activeSelf());
  EXPECT_EQ(TextOf("GateCell1", "LevelLabel"), "Level 1");

  int raised = 0;
  // The notification is static and outlives the test, while the callback refers to the local
  // counter, so it is unsubscribed before the function ends.
  const auto token = MoneyManager::queueNumberChangeNotify.Subscribe([&raised] { ++raised; });
  SetMoney(MoneyUnit::Init(1.0, 10));
  Tap("GateCell2", "ActionButton");
  Tap("GateCell2", "ActionButton");  // now a speed level of the open gate
  MoneyManager::queueNumberChangeNotify.Unsubscribe(token);
  // The first tap takes the gate from level 0 to 1 and raises the notification. The second takes
  // it from 1 to 2, which adds no gate and must stay silent.
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Gate(2).level, 2);
  EXPECT_EQ(TextOf("GateCell2", "Title"), "Base Camp 3");
  EXPECT_TRUE(Child("GateCell2", "QueueSpeedPanel")->activeSelf());
  EXPECT_EQ(TextOf("GateCell3", "Title"), "Unlock");
  EXPECT_TRUE(Named("GateCell3")->activeSelf());
}

TEST_F(PopUpManagerTest, PagingStopsAtBothEndsAndWaitsForTheLastPageToEnd) {
  catalogue->numberOfOpenedScenarios = 3;
  OpenArea(0);
  EXPECT_EQ(popUps->leftBtnImage->color, Customization::disabledArrowColor);
  EXPECT_EQ(popUps->rightBtnImage->color, Customization::bottomActiveColor);
  // Paging past the end must not start the lock that a real page sets, or the arrows would be dead
  // for a while after a useless tap.
  popUps->OnLeftScenario();
  EXPECT_EQ(popUps->currentIndex, 0);
  EXPECT_TRUE(popUps->canMoveSideways);

  const struct {
    bool right;
    int index;
    double lockedFor;  // seconds
  } pages[] = {{true, 1, 0.93}, {false, 0, 0.84}};
  for (const auto& p : pages) {
    const auto page = [this, &p] { p.right ? popUps->OnRightScenario() : popUps->OnLeftScenario(); };
    page();
    EXPECT_EQ(popUps->currentIndex, p.index);
    // The second tap comes 0.05 s before the lock ends, and the wait after it passes the end by
    // 0.01 s: for the page to the right, a tap at 0.88 s and a check at 0.94 s around 0.93 s.
    loop.RunFor(p.lockedFor - 0.05);
    page();
    EXPECT_EQ(popUps->currentIndex, p.index) << "a tap during the animation does nothing";
    loop.RunFor(0.06);
    EXPECT_TRUE(popUps->canMoveSideways);
  }
  // Jumps to the last of the three open areas without animating. The field alone redraws nothing,
  // so the arrow colours checked below come from the refused page call.
  popUps->currentIndex = 2;
  popUps->OnRightScenario();
  EXPECT_EQ(popUps->currentIndex, 2);
  EXPECT_EQ(popUps->rightBtnImage->color, Customization::disabledArrowColor);
  EXPECT_EQ(popUps->leftBtnImage->color, Customization::bottomActiveColor);
}

TEST_F(PopUpManagerTest, APageRedrawsTheNewAreaAndSnapsEveryElementHomeAfterDroppedFrames) {
  catalogue->numberOfOpenedScenarios = 2;
  OpenArea(0);
  Frames(60);  // at rest in the centre
  popUps->OnRightScenario();
  // Steps of 0.3 s carry a slide past its target, so the elements rest exactly at home only if the
  // end of the animation sets their position.
  Frames(3, 0.3f);  // three long frames: the slides overshoot
  Frames(1);
  EXPECT_EQ(popUps->scenarioTitleLabel->text, Area(1)._uniqueId);
  // 640 is the middle of the 1280 pixel wide window, where these elements rest.
  for (GameObject* element :
       {popUps->infoPanel, popUps->priceCell, popUps->speedCell, popUps->capacityCell, popUps->queueCell})
    EXPECT_FLOAT_EQ(X(element), 640.0f) << element->name;
}

TEST_F(PopUpManagerTest, ATapOpensNothingWhileAPopUpIsShownOrOnAClosedArea) {
  OpenArea(0);
  popUps->ShowUpScenario(0);
  popUps->ShowUpSpawner(0);
  EXPECT_FALSE(popUps->isShowingUpSpawner);
  EXPECT_EQ(popUps->currentIndex, 0);
  popUps->OnCloseScenario();
  Frames(1);
  EXPECT_TRUE(popUps->CanPresentSomething()) << "free again on the first closing frame";

  // Areas count from 0, so the number of open areas is also the index of the first closed one.
  popUps->ShowUpScenario(catalogue->numberOfOpenedScenarios);
  EXPECT_FALSE(popUps->isShowingUpScenario);
  EXPECT_TRUE(ClickManager::Instance()->isShowFinished);
}

TEST_F(PopUpManagerTest, AnIndexOutsideTheCatalogueIsLoggedAndOpensNothing) {
  LogCapture capture;
  popUps->ShowUpSpawner(1);
  popUps->ShowUpQueneBundle(-1);
  Frames(1);
  EXPECT_FALSE(popUps->isShowingUpSpawner);
  EXPECT_FALSE(popUps->isShowingUpQueneBundle);
  EXPECT_TRUE(popUps->isFinished);
  EXPECT_EQ(capture.Count("PopUpManager: there is no spawner 1"), 1);
  EXPECT_EQ(capture.Count("PopUpManager: there is no queue bundle -1"), 1);
}

TEST_F(PopUpManagerTest, ASlideTakesAboutAQuarterOfASecondAtSixtyFramesASecond) {
  for (const auto& [w, h] : {std::pair{1280, 720}, {1920, 1080}, {800, 600}}) {
    SCOPED_TRACE(h);
    Screen::width = w;
    Screen::height = h;
    popUps->ShowUpScenario(0);
    int frames = 0;
    // The limit of 60 frames keeps a slide that never arrives from hanging the test; it then fails
    // the upper bound of 18 frames, 0.3 s. The lower bound of 12 is 0.2 s.
    while (glm::distance(popUps->scenarioPopUp->transform()->position(),
                         SlideUpPopUp::ShownPosition(popUps->scenarioPopUp)) > 1.0f &&
           frames < 60) {
      Frames(1);
      ++frames;
    }
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 18);
    popUps->OnCloseScenario();
    Frames(60);
  }
  Screen::width = 1280;
  Screen::height = 720;
}

TEST_F(PopUpManagerTest, EscapeClosesTheOpenPopUp) {
  OpenArea(0);
  scene->SendKeyDown("Escape");
  // The flag falls with the key press itself, before a frame has run, whereas the object is
  // checked only once the slide has had time to finish.
  EXPECT_FALSE(popUps->isShowingUpScenario);
  Frames(60);
  EXPECT_FALSE(popUps->scenarioPopUp->activeSelf());
}

}  // namespace
}  // namespace garrison
