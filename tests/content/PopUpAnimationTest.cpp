// A pop-up whose children are on the move (a page turning, a collected
// achievement's cell swapping) when it is closed or slides comes back laid
// out: the moves run in the pop-up's own coordinates and a close ends them
// in their layout.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/ShippedBaseTestSupport.h"
#include "progression/AchievementsManager.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenBoxes.h"

namespace garrison {
namespace {

class PopUpAnimationTest : public ShippedBaseTest {
 protected:
  // Places relative to the parent, so the slide of the whole pop-up does not count as a move of
  // its children.
  std::vector<Vector3> LocalPlaces(const std::vector<GameObject*>& objects) const {
    std::vector<Vector3> places;
    for (GameObject* o : objects)
      places.push_back(o->transform()->localPosition());
    return places;
  }
  // Every drawn widget of the pop-up lies on the screen.
  void ExpectOnScreen(const char* root) {
    for (const ScreenBox& box : ScreenBoxesUnder(*scene, Named(root)->transform())) {
      EXPECT_GE(box.min.x, -0.5f) << box.object->name;
      EXPECT_GE(box.min.y, -0.5f) << box.object->name;
      EXPECT_LE(box.max.x, static_cast<float>(Screen::width) + 0.5f) << box.object->name;
      EXPECT_LE(box.max.y, static_cast<float>(Screen::height) + 0.5f) << box.object->name;
    }
  }
};

TEST_F(PopUpAnimationTest, AnAreaPopUpPagedAndClosedInHasteReopensLaidOut) {
  PopUpManager* popUps = PopUpManager::Instance();
  // With three areas open, the middle one, index 1, has a neighbour on both sides, so right and
  // left pages can both be turned.
  catalogue->numberOfOpenedScenarios = 3;
  const std::vector<GameObject*> elements = {popUps->infoPanel, popUps->priceCell, popUps->speedCell,
                                             popUps->capacityCell, popUps->queueCell};
  // Taken before the pop-up is first opened and used as the reference for each case, so a shift
  // left behind by one case also shows up in the next.
  const std::vector<Vector3> layout = LocalPlaces(elements);
  // Seconds after opening at which a page is turned, then after the page at
  // which the pop-up is closed; a negative close keeps it open.
  const struct {
    const char* what;
    float page, close;
    std::function<void()> turn;
  } cases[] = {
      {"a right page closed at once", 1.0f, 0.3f, [&] { popUps->OnRightScenario(); }},
      {"a left page closed at once", 1.0f, 0.5f, [&] { popUps->OnLeftScenario(); }},
      {"a page while sliding in", 0.05f, -1.0f, [&] { popUps->OnRightScenario(); }},
      {"a page while sliding in, then closed", 0.05f, 0.2f, [&] { popUps->OnLeftScenario(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    popUps->ShowUpScenario(1);
    loop.RunFor(c.page);
    c.turn();
    // For the left page closed at once: it opens, turns at 1.0 s, closes 0.5 s later, rests 1.5 s
    // and opens again. With a close of -1 this block is skipped, and the turn and the slide simply
    // run to their end in the 1.5 s below.
    if (c.close >= 0.0f) {
      loop.RunFor(c.close);
      popUps->OnCloseScenario();
      loop.RunFor(1.5);
      popUps->ShowUpScenario(1);
    }
    loop.RunFor(1.5);
    EXPECT_EQ(LocalPlaces(elements), layout);
    ExpectOnScreen("ScenarioPopUp");
    // A close that cuts a page turn short must not leave paging locked.
    EXPECT_TRUE(popUps->canMoveSideways);
    popUps->OnCloseScenario();
    loop.RunFor(1.5);
  }
}

TEST_F(PopUpAnimationTest, AnAchievementCellCollectedJustBeforeTheCloseComesBackInPlace) {
  AchievementsManager* achievements = AchievementsManager::Instance();
  constexpr int kSeats = 7;
  GameObject* cell = achievements->achievCells[1];
  const Vector3 layout = cell->transform()->localPosition();
  // The close comes at three different moments after collecting, so the cell is caught at
  // different points of its move.
  for (float closeAfter : {0.1f, 0.5f, 0.79f}) {
    SCOPED_TRACE(closeAfter);
    achievements->OnClick();
    loop.RunFor(1.0);
    Achievement& slot = achievements->achievements[1];
    // This comes before finalValue is read, since the seat level below is set to the goal the slot
    // holds after the update. Slot is a reference, so OnGetAchievement(1) works on the same entry.
    achievements->UpdateAchievement(slot, 0, kSeats);
    catalogue->spawners[0].level.level = slot.finalValue;  // the airplane seats reached
    const int gems = wallet->gems;
    achievements->OnGetAchievement(1);
    // If no gems were paid, nothing was collected and the cell has no swap to interrupt, so the
    // rest would prove nothing.
    ASSERT_GT(wallet->gems, gems);
    loop.RunFor(closeAfter);
    achievements->onClosePopUp();
    loop.RunFor(1.5);
    achievements->OnClick();
    loop.RunFor(1.5);
    EXPECT_EQ(cell->transform()->localPosition(), layout);
    ExpectOnScreen("AchievementsPopUp");
    // Closed and given time to slide out, so the next round's OnClick starts from a closed pop-up.
    achievements->onClosePopUp();
    loop.RunFor(1.5);
  }
}

TEST_F(PopUpAnimationTest, ASwappingAchievementCellNeverShowsPastThePanel) {
  AchievementsManager* achievements = AchievementsManager::Instance();
  constexpr int kSeats = 7;
  achievements->OnClick();
  loop.RunFor(1.0);
  Achievement& slot = achievements->achievements[1];
  achievements->UpdateAchievement(slot, 0, kSeats);
  catalogue->spawners[0].level.level = slot.finalValue;
  achievements->OnGetAchievement(1);
  const Transform* panel = Named("AchievementsPopUp")->transform();
  ScreenBox panelBox;
  for (int frame = 0; frame < 60; ++frame) {
    loop.RunFrames(1);
    // The panel's own box is measured again each frame, so the cell is compared with where the
    // panel is now. Only left and right edges are compared.
    for (const ScreenBox& box : ScreenBoxesUnder(*scene, panel)) {
      if (box.object->transform() == panel) panelBox = box;
    }
    for (const ScreenBox& box : ScreenBoxesUnder(*scene, achievements->achievCells[1]->transform())) {
      EXPECT_GE(box.min.x, panelBox.min.x - 0.5f) << box.object->name << " at frame " << frame;
      EXPECT_LE(box.max.x, panelBox.max.x + 0.5f) << box.object->name << " at frame " << frame;
    }
  }
  // A frame in which the cell has no boxes passes the loop above without a check, so a cell that
  // stayed hidden would go unnoticed without this line.
  EXPECT_TRUE(achievements->achievCells[1]->activeSelf()) << "back in place once the swap ends";
}

}  // namespace
}  // namespace garrison
