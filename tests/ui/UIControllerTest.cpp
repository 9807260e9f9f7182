/*
 * Runs the HUD controller against the economy fixture and checks its label texts, the pulse of the
 * amount and the layer's visibility. Money reaches it by two routes: pay made through a soldier
 * counts toward the rate per minute, while a direct credit to the money manager changes the amount
 * and pulses it but leaves the rate alone. Time matters only to the pulse and the rate, so those
 * tests step a frame loop of their own.
 */
#include "ui/UIController.h"

#include <gtest/gtest.h>

#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/EconomyTestSupport.h"
#include "world/Character.h"

namespace garrison {
namespace {

class UIControllerTest : public EconomyTest {
 protected:
  void SetUp() override {
    StartGame();
    GameObject* hud = scene->CreateGameObject("HUD");
    hud->AddComponent<Canvas>();
    money = scene->CreateGameObject("Money", hud->transform())->AddComponent<Text>();
    gems = scene->CreateGameObject("Gems", hud->transform())->AddComponent<Text>();
    controller = hud->AddComponent<UIController>();
    controller->totalAmountLabel = money;
    controller->totalGemsLabel = gems;
    rate = scene->CreateGameObject("Rate", hud->transform())->AddComponent<Text>();
    controller->incomeRateLabel = rate;
    amountRect = money->GetComponent<RectTransform>();
    // The pulse is measured on the label's rect, so one is added when the text component did not
    // bring it along.
    if (amountRect == nullptr) amountRect = money->gameObject()->AddComponent<RectTransform>();
    amountRect->SetSizeDelta({170.0f, 34.0f});
    // The labels and the size must be set before this frame, because tests read the finished texts
    // without stepping first.
    FrameLoop(scene.get()).Step(1.0f / 60.0f);
  }

  Text* money = nullptr;
  Text* gems = nullptr;
  UIController* controller = nullptr;
  Text* rate = nullptr;
  RectTransform* amountRect = nullptr;
};

TEST_F(UIControllerTest, ASoldiersPayRaisesTheRateAndPulsesTheAmountOnce) {
  FrameLoop loop(scene.get());
  EXPECT_EQ(rate->text, "Training 0/min");
  ASSERT_TRUE(MoneyManager::Instance()->Spent(MoneyUnit::Init(500.0, 0)));
  loop.Step(1.0f / 60.0f);
  EXPECT_FALSE(controller->Pulsing()) << "spending is no income";
  EXPECT_EQ(rate->text, "Training 0/min");

  Character* soldier = scene->CreateGameObject("Soldier")->AddComponent<Character>();
  soldier->MadeMoney(MoneyUnit::Init(100.0, 0));  // the wallet doubles it
  EXPECT_TRUE(controller->Pulsing());
  EXPECT_EQ(rate->text, "Training 200/min");
  // At 0.15 s both sides must exceed 110 percent, 187 by 37.4. After 0.35 s in all, the pulse is
  // over and the exact starting size is back.
  loop.Step(0.15f);
  EXPECT_GT(amountRect->sizeDelta().x, 170.0f * 1.1f);
  EXPECT_GT(amountRect->sizeDelta().y, 34.0f * 1.1f);
  loop.Step(0.2f);
  EXPECT_FALSE(controller->Pulsing());
  EXPECT_FLOAT_EQ(amountRect->sizeDelta().x, 170.0f);
  EXPECT_FLOAT_EQ(amountRect->sizeDelta().y, 34.0f);

  // 190 frames of a third of a second make about 63 s, just past the minute that the rate covers.
  for (int frame = 0; frame < 190; ++frame)
    loop.Step(1.0f / 3.0f);
  EXPECT_EQ(rate->text, "Training 0/min") << "a minute later the earning has dropped out";
}

TEST_F(UIControllerTest, PaymentsThatDoNotRecurLeaveTheRateAlone) {
  FrameLoop loop(scene.get());
  Character* soldier = scene->CreateGameObject("Soldier")->AddComponent<Character>();
  soldier->MadeMoney(MoneyUnit::Init(100.0, 0));
  MoneyManager::Instance()->Earned(MoneyUnit::Init(4.2, 1));  // a bonus package, an investor, a reward
  loop.Step(1.0f / 60.0f);
  EXPECT_TRUE(controller->Pulsing()) << "the money still arrives";
  EXPECT_EQ(rate->text, "Training 200/min");
}

TEST_F(UIControllerTest, ShowsTheWalletAtStartAndFollowsItsNotifications) {
  EXPECT_EQ(money->text, "1500");
  EXPECT_EQ(gems->text, "0 +");

  LogCapture capture;
  MoneyManager::Instance()->Earned(MoneyUnit::Init(250.0, 1));
  MoneyManager::Instance()->EarnedGems(3);
  // The wallet doubles earnings: 250k becomes 500k, and with the 1500 at the start that gives
  // 501.5k. No frame is stepped, so the labels must follow the notification itself.
  EXPECT_EQ(money->text, "501.5k");
  EXPECT_EQ(gems->text, "3 +");
  EXPECT_EQ(capture.Count("made gems"), 1);
}

TEST_F(UIControllerTest, TheToggleHidesTheLayerAndShowsItAgain) {
  Canvas* canvas = controller->GetComponent<Canvas>();
  controller->OnShowHideUI();
  EXPECT_FALSE(canvas->enabled());
  controller->OnShowHideUI();
  EXPECT_TRUE(canvas->enabled());
}

}  // namespace
}  // namespace garrison
