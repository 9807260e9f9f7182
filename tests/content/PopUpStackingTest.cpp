// Modal pop-ups stacked from the heads-up display: the world stays blocked
// until the last of them closes, the newest is drawn on top, and Escape
// closes them in the reverse order of opening.

#include <gtest/gtest.h>

#include <string>

#include "content/ShippedBaseTestSupport.h"
#include "platform/CameraController.h"
#include "platform/input/ObjectPath.h"
#include "platform/ui/PopUpStack.h"
#include "progression/AchievementsManager.h"
#include "ui/DirectorManager.h"
#include "ui/PopUpManager.h"
#include "ui/SettingsManager.h"
#include "world/ClickManager.h"
#include "world/Clickable.h"

namespace garrison {
namespace {

class PopUpStackingTest : public ShippedBaseTest {
 protected:
  // A tap on the area's building, as the camera's picking delivers it.
  void TapArea(const char* name) {
    // The hit is built by hand, so neither the camera's position nor what covers the building
    // matters, and only the click manager's side decides whether the area opens. A failed
    // ASSERT_NE leaves this helper alone, not the test that called it.
    const auto resolved = ObjectPath::Parse(std::string("Scenarios/") + name, nullptr)->Resolve(*scene);
    GameObject* area = resolved.object;
    ASSERT_NE(area, nullptr) << resolved.error;
    CameraController::PickHit hit;
    hit.gameObject = area;
    hit.transform = area->transform();
    hit.layer = area->layer;
    ASSERT_NE(area->GetComponent<Clickable>(), nullptr);
    ClickManager::Instance()->OnPickableTransformSelected(hit);
  }
  // Later siblings are drawn over earlier ones, so the larger index is the pop-up nearer the top.
  int SiblingIndex(const char* popUp) { return Named(popUp)->transform()->GetSiblingIndex(); }
  void Key(const char* key) { scene->SendKeyDown(key); }
};

TEST_F(PopUpStackingTest, SettingsOverTheCommandCenterKeepTheWorldBlockedAndCloseInReverse) {
  PopUpManager* popUps = PopUpManager::Instance();
  catalogue->numberOfOpenedScenarios = 2;
  DirectorManager::Instance()->OnClick();
  Frames(60);
  Tap("HUD", "SettingsButton");
  Frames(60);
  EXPECT_GT(SiblingIndex("SettingsPopUp"), SiblingIndex("DirectorPopUp")) << "drawn over the Command Center";
  // The stack knows a pop-up by the address of its showing flag, hence the comparison of pointers.
  EXPECT_EQ(PopUpStack::Instance()->Top(), &SettingsManager::Instance()->popUp.isShowingUp);

  Tap("SettingsPopUp", "CloseButton");
  Frames(60);
  // The settings are gone but the Command Center is not. If closing the top pop-up released the
  // world, this tap would open the area.
  TapArea("Fuel Pump");
  Frames(60);
  EXPECT_FALSE(popUps->isShowingUpScenario) << "the Command Center still blocks the world";
  EXPECT_TRUE(DirectorManager::Instance()->isShowingUpPopUp);

  Key("Escape");
  Frames(60);
  EXPECT_FALSE(DirectorManager::Instance()->isShowingUpPopUp);
  // The same tap as before, now expected to work, which shows that the earlier one was refused
  // because of the block and not because of a bad hit.
  TapArea("Fuel Pump");
  Frames(60);
  EXPECT_TRUE(popUps->isShowingUpScenario) << "every blocking pop-up closed: the world takes taps";
}

TEST_F(PopUpStackingTest, EscapeClosesHudPopUpsStackedOverAnAreaInReverseOrder) {
  PopUpManager* popUps = PopUpManager::Instance();
  TapArea("Oil Station");
  Frames(30);
  Tap("HUD", "SettingsButton");
  Frames(10);
  Tap("HUD", "AchievementsButton");
  Frames(60);
  EXPECT_GT(SiblingIndex("AchievementsPopUp"), SiblingIndex("SettingsPopUp")) << "the newest on top";
  EXPECT_GT(SiblingIndex("SettingsPopUp"), SiblingIndex("ScenarioPopUp"));
  Key("Escape");
  // Only a few frames pass between the key presses, so a pop-up must give up its place on the
  // stack soon after its closing begins, or the next Escape would not reach the one below.
  Frames(5);
  EXPECT_FALSE(AchievementsManager::Instance()->isShowingUpPopUp);
  EXPECT_TRUE(SettingsManager::Instance()->popUp.isShowingUp);
  Key("Escape");
  Frames(5);
  EXPECT_FALSE(SettingsManager::Instance()->popUp.isShowingUp);
  EXPECT_TRUE(popUps->isShowingUpScenario);
  Key("Escape");
  Frames(60);
  EXPECT_FALSE(popUps->isShowingUpScenario);
  EXPECT_TRUE(ClickManager::Instance()->isShowFinished);
}

}  // namespace
}  // namespace garrison
