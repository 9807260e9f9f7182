#include "ui/UIController.h"

#include <gtest/gtest.h>

#include "economy/EconomyTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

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
    FrameLoop(scene.get()).Step(1.0f / 60.0f);
  }

  Text* money = nullptr;
  Text* gems = nullptr;
  UIController* controller = nullptr;
};

TEST_F(UIControllerTest, ShowsTheWalletAtStartAndFollowsItsNotifications) {
  EXPECT_EQ(money->text, "1500");
  EXPECT_EQ(gems->text, "0 +");

  LogCapture capture;
  MoneyManager::Instance()->Earned(MoneyUnit::Init(250.0, 1));
  MoneyManager::Instance()->EarnedGems(3);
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
