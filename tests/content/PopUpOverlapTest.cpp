// Nothing pokes into an open pop-up: the goal's countdown badge gives way to
// it, and the big upgrades' titles keep a margin inside their cells.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/ShippedBaseTestSupport.h"
#include "progression/AchievementsManager.h"
#include "progression/BigUpgradesManager.h"
#include "ui/DirectorManager.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenBoxes.h"

namespace garrison {
namespace {

class PopUpOverlapTest : public ShippedBaseTest {
 protected:
  // Finds the object's own box by identity, so children and namesakes are passed over. If it is
  // not drawn, the failure is recorded and an empty box returned, and the test carries on.
  ScreenBox BoxOf(const GameObject* object) {
    for (const ScreenBox& box : ScreenBoxesUnder(*scene, object->transform()))
      if (box.object == object) return box;
    ADD_FAILURE() << object->name << " is not drawn";
    return {};
  }
};

TEST_F(PopUpOverlapTest, TheGoalsBadgeGivesWayToEveryOpenPopUp) {
  GameObject* badge = Child("GoalButton", "GoalOverlay");
  badge->SetActive(true);  // a challenge running
  Frames(2);
  // Only drawn boxes are compared in the loop below, so a badge that was never drawn would pass it
  // unnoticed. This check, and its twin after the loop, rule that out.
  EXPECT_FALSE(ScreenBoxesUnder(*scene, badge->transform()).empty()) << "shown over the world";
  const struct {
    const char* root;
    std::function<void()> open, close;
  } cases[] = {
      {"ScenarioPopUp", [] { PopUpManager::Instance()->ShowUpScenario(0); },
       [] { PopUpManager::Instance()->OnCloseScenario(); }},
      {"DirectorPopUp", [] { DirectorManager::Instance()->OnClick(); },
       [] { DirectorManager::Instance()->onClosePopUp(); }},
      {"AchievementsPopUp", [] { AchievementsManager::Instance()->OnClick(); },
       [] { AchievementsManager::Instance()->onClosePopUp(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.root);
    c.open();
    Frames(60);
    const ScreenBox popUp = BoxOf(Named(c.root));
    const GameObject* hud = Named("HUD");
    for (const ScreenBox& box : ScreenBoxesUnder(*scene, hud->transform())) {
      // The root's own box is left out; what must keep clear of the pop-up is the widgets under
      // it. A widget that hides while the pop-up is open has no box and passes too.
      if (box.object == hud) continue;
      EXPECT_FALSE(box.Overlaps(popUp)) << box.object->name << " pokes into the pop-up";
    }
    c.close();
    Frames(60);
  }
  EXPECT_FALSE(ScreenBoxesUnder(*scene, badge->transform()).empty()) << "back once the pop-ups are away";
}

TEST_F(PopUpOverlapTest, BigUpgradeTitlesKeepAMarginInsideTheirCells) {
  BigUpgradesManager::Instance()->OnClick();
  Frames(60);
  for (int i = 0; i < 9; ++i) {
    const std::string cell = "BigUpgradeCell" + std::to_string(i);
    const ScreenBox outer = BoxOf(Named(cell));
    for (const char* part : {"Title", "Subtitle"}) {
      const ScreenBox inner = BoxOf(Child(cell, part));
      // Both sides need 8 pixels: in a cell from x = 100 to 300, the text has to lie between 108
      // and 292.
      EXPECT_GE(inner.min.x - outer.min.x, 8.0f) << cell << "/" << part;
      EXPECT_GE(outer.max.x - inner.max.x, 8.0f) << cell << "/" << part;
    }
  }
}

}  // namespace
}  // namespace garrison
