/*
 * Drives the achievements pop-up through a scene built in code and reads the results back from its
 * widgets. StartWithPopUp wires the managers, the button and the pop-up, then loads the scene and
 * runs its starts; the tests act through clicks, earnings or direct calls to the manager. Stored
 * progress has to be written before that call. Expected places are for a 1280 by 720 screen:
 * centre (640, 360), hidden (640, 1080).
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/Customization.h"
#include "platform/AnimationCurve.h"
#include "platform/FrameLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/AchievementsTestSupport.h"
#include "ui/HudButtons.h"
#include "world/ClickManager.h"

namespace garrison {
namespace {

// Achievement types that tests put into a slot through UpdateAchievement, so that they don't
// depend on whichever type the slot was given at start.
constexpr int kSpeed = 2, kSeats = 7;

// The pop-up as the scene authors it: a root with "CloseButton" and a
// "TableCellPanel" template, and the heads-up display's button.
class AchievementsPopUpTest : public AchievementsTest {
 public:
  // Replaces the fixture's scene. The old one is destroyed before the new one is made, so two sets
  // of managers never exist together, and the fixture's pointers are set again because they
  // pointed into the old scene.
  void StartWithPopUp() {
    scene.reset();
    scene = std::make_unique<Scene>("LevelScene");
    scene->BeginLoading();
    GameObject* managers = scene->CreateGameObject("Managers");
    catalogue = managers->AddComponent<GameItemsDataManager>();
    wallet = managers->AddComponent<MoneyManager>();
    bigUpgrades = managers->AddComponent<BigUpgradesManager>();
    taps = managers->AddComponent<ClickManager>();
    managers->AddComponent<PopUpStack>();
    achievements = managers->AddComponent<AchievementsManager>();
    // The show-up curve is flat at 1, so the slide is equally quick at every animation time; the
    // curve for the cells rises from 0 to 1 within a second.
    achievements->showUpCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    achievements->animationSpeed = 4.0f;
    achievements->tableViewsCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    GameObject* hud = scene->CreateGameObject("HUD");
    // One object carries both the Button that HudButtons is given and the Image that the manager
    // tints, so clicks and colour belong to the same widget.
    GameObject* button = Widget("AchievementsButton", hud);
    hudButton = button->AddComponent<Button>();
    achievements->achievementsButton = button->AddComponent<Image>();
    hud->AddComponent<HudButtons>()->achievementsButton = hudButton;

    popUp = scene->CreateGameObject("AchievementsPopUp");
    // Authored inactive, so the manager starts from a hidden tree, template included.
    popUp->SetActive(false);
    Widget("CloseButton", popUp)->AddComponent<Button>();
    GameObject* cell = Widget("TableCellPanel", Widget("List", popUp));
    cell->AddComponent<RectTransform>()->SetSizeDelta({840.0f, 112.0f});
    // Each pass makes its own "Texts" parent, so the cell has four of them. The labels are looked
    // up by their own names at any depth, so this grouping doesn't matter.
    for (const char* name : {"Title", "Subtitle", "AchievementLevelLabel", "NumberOfGems"})
      Widget(name, Widget("Texts", cell))->AddComponent<Text>();
    Widget("Slider", cell)->AddComponent<Slider>();
    Widget("Gem", cell)->AddComponent<Image>();
    GameObject* action = Widget("ActionButton", cell);
    action->AddComponent<Image>();
    action->AddComponent<Button>();
    achievements->achievementsPopUp = popUp;
    scene->FinishLoading();
    // Run here because some tests read the cells without stepping a single frame.
    scene->RunStarts();
  }

  GameObject* Widget(const char* name, GameObject* parent) {
    return scene->CreateGameObject(name, parent->transform());
  }
  // An index without a cell throws from at() and fails the test instead of reading past the end.
  GameObject* Cell(int k) { return achievements->achievCells.at(static_cast<std::size_t>(k)); }
  template <class T>
  T* CellPart(int k, const char* name) {
    return Cell(k)->transform()->FindDescendant(name)->gameObject()->GetComponent<T>();
  }
  std::string CellText(int k, const char* name) { return CellPart<Text>(k, name)->text; }
  Vector3 PopUpPlace() { return popUp->transform()->position(); }
  Color ButtonColor() { return achievements->achievementsButton->color; }

  // Assigned after StartWithPopUp in the tests that step frames, since a loop made earlier would
  // refer to the scene which that call destroys.
  FrameLoop loop;
  ClickManager* taps = nullptr;
  Button* hudButton = nullptr;
  GameObject* popUp = nullptr;
};

TEST_F(AchievementsPopUpTest, FourCellsAreCopiedAndTheTemplateHidden) {
  StartWithPopUp();
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(Cell(k), nullptr);
    EXPECT_EQ(Cell(k)->name, "AchievementCell" + std::to_string(k));
    EXPECT_EQ(CellText(k, "Title"), Slot(k).title);
    EXPECT_EQ(CellText(k, "NumberOfGems"), "2");
  }
  EXPECT_FALSE(popUp->transform()->FindDescendant("TableCellPanel")->gameObject()->activeSelf());
  // One screen height above the centre: 360 + 720 = 1080. The start alone puts it there; the first
  // frame then deactivates it.
  EXPECT_EQ(PopUpPlace(), Vector3(640.0f, 1080.0f, 0.0f));
  loop = FrameLoop(scene.get());
  loop.RunFrames(1);
  EXPECT_FALSE(popUp->activeSelf()) << "closed from the first frame";
}

TEST_F(AchievementsPopUpTest, ProgressFollowsEveryMoneyChange) {
  // Stored before the scene is built, so that the areas load with level 1 and the goal of 5 is
  // still ahead.
  StoreLevels(kSpeed, std::vector<std::int32_t>(16, 1));  // goal 5
  StartWithPopUp();
  achievements->UpdateAchievement(Slot(0), 0, kSpeed);
  // Writing the level tells nobody. The earning on the next line is what makes the manager read
  // the area again and redraw the cell: 3 of 5 gives a slider value of 0.6.
  Area(0).speed.level = 3;
  wallet->Earned(MoneyUnit::Init(1.0, 0));
  EXPECT_EQ(CellText(0, "AchievementLevelLabel"), "3/5");
  EXPECT_FLOAT_EQ(CellPart<Slider>(0, "Slider")->value, 0.6f);
  EXPECT_EQ(CellPart<Image>(0, "ActionButton")->color, Customization::inactiveBtnColor);
  EXPECT_EQ(ButtonColor(), achievements->defaultAchievCOlor) << "nothing complete yet, pop-up closed";

  // At the goal the slider is full and the action button turns white. One complete achievement is
  // enough to change the colour of the button outside the pop-up.
  Area(0).speed.level = 5;
  wallet->Earned(MoneyUnit::Init(1.0, 0));
  EXPECT_EQ(CellText(0, "AchievementLevelLabel"), "5/5");
  EXPECT_FLOAT_EQ(CellPart<Slider>(0, "Slider")->value, 1.0f);
  EXPECT_EQ(CellPart<Image>(0, "ActionButton")->color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(ButtonColor(), achievements->activeCOlor);
}

TEST_F(AchievementsPopUpTest, TheButtonOpensOnlyAClosedOrClosingPopUp) {
  StartWithPopUp();
  loop = FrameLoop(scene.get());
  loop.RunFrames(1);
  hudButton->onClick.Raise();
  loop.RunFor(0.5);
  EXPECT_TRUE(popUp->activeSelf());
  // The slide stops once it is within a pixel of the centre, so the place is compared with that
  // tolerance and not exactly.
  EXPECT_LE(glm::distance(PopUpPlace(), Vector3(640.0f, 360.0f, 0.0f)), 1.0f);
  EXPECT_FALSE(achievements->isFinished);
  EXPECT_FALSE(taps->isShowFinished) << "world taps wait while it is open";

  // Kept to show that the second click did nothing: another opening would have started the slide
  // again.
  const float openFor = achievements->_animationTimePosition;
  hudButton->onClick.Raise();  // open: ignored
  EXPECT_FLOAT_EQ(achievements->_animationTimePosition, openFor);
  EXPECT_TRUE(achievements->isShowingUpPopUp);

  popUp->transform()->FindDescendant("CloseButton")->gameObject()->GetComponent<Button>()->onClick.Raise();
  // A single closing frame releases both the pop-up and the world taps, long before the slide out
  // has ended.
  loop.RunFrames(1);
  EXPECT_TRUE(achievements->isFinished) << "closing: it may be opened again";
  EXPECT_TRUE(taps->isShowFinished);
  hudButton->onClick.Raise();  // closing: opens again from above the screen
  // Checked without stepping a frame, because the click itself puts the root back above the
  // screen.
  EXPECT_EQ(PopUpPlace(), Vector3(640.0f, 1080.0f, 0.0f));
  EXPECT_TRUE(achievements->isShowingUpPopUp);

  loop.RunFor(0.5);
  scene->SendKeyDown("Escape");
  loop.RunFor(0.5);
  EXPECT_FALSE(popUp->activeSelf()) << "Escape closed it";
}

TEST_F(AchievementsPopUpTest, ACollectedCellSlidesOutAndBackShowingItsReplacement) {
  StartWithPopUp();
  loop = FrameLoop(scene.get());
  // Gives the slot an achievement that can be collected at once; UpdateUI then redraws the cell,
  // so that oldTitle is the title of this achievement and not of the earlier one.
  achievements->UpdateAchievement(Slot(1), 0, kSeats);  // complete from the start
  achievements->UpdateUI();
  const Vector3 home = Cell(1)->transform()->position();
  const std::string oldTitle = CellText(1, "Title");
  const int gems = wallet->gems;

  Cell(1)->transform()->Find("ActionButton")->gameObject()->GetComponent<Button>()->onClick.Raise();
  // The gems are paid on the click, before the cell has moved.
  EXPECT_EQ(wallet->gems, gems + 2);
  loop.RunFor(0.2);
  EXPECT_GT(Cell(1)->transform()->position().x, home.x + 100.0f) << "on its way out to the right";
  EXPECT_EQ(CellText(1, "Title"), oldTitle) << "redrawn only once off screen";
  Cell(1)->transform()->Find("ActionButton")->gameObject()->GetComponent<Button>()->onClick.Raise();
  EXPECT_EQ(wallet->gems, gems + 2) << "a swapping cell is not collected again";

  // About 0.45 seconds after the click the cell has left on the right, been redrawn with the new
  // achievement and reappeared on the left.
  loop.RunFor(0.25);
  EXPECT_LT(Cell(1)->transform()->position().x, home.x) << "back in from the left";
  EXPECT_EQ(CellText(1, "Title"), Slot(1).title);
  EXPECT_NE(Slot(1).type, kSeats);
  loop.RunFor(0.5);
  // Compared exactly: the cell must end on its starting place, or small errors would add up over
  // many collections.
  EXPECT_EQ(Cell(1)->transform()->position(), home);

  const Vector3 still = Cell(2)->transform()->position();
  // If this slot were complete, the call below would rightly collect it and move the cell, and the
  // test would prove nothing.
  ASSERT_FALSE(Slot(2).IsFinished());
  achievements->OnGetAchievement(2);  // incomplete: nothing moves
  loop.RunFor(0.1);
  EXPECT_EQ(Cell(2)->transform()->position(), still);
}

TEST_F(AchievementsPopUpTest, AnEmptySlotShowsAllDoneWithoutAButtonOrGem) {
  // With these types used up there are too few left for four slots. The first slot still gets one,
  // and the last stays empty.
  for (int type : {0, 3, 4, 5, 7})
    StoreExhausted(type);
  StartWithPopUp();
  ASSERT_TRUE(Slot(3).IsEmpty());
  EXPECT_EQ(CellText(3, "Title"), "All done");
  EXPECT_EQ(CellText(3, "AchievementLevelLabel"), "");
  EXPECT_FALSE(Cell(3)->transform()->Find("ActionButton")->gameObject()->activeSelf());
  EXPECT_FALSE(Cell(3)->transform()->FindDescendant("Gem")->gameObject()->activeSelf());
  // A filled slot in the same scene shows that the button and gem are hidden for the empty cell
  // alone.
  EXPECT_TRUE(Cell(0)->transform()->Find("ActionButton")->gameObject()->activeSelf());
  EXPECT_TRUE(Cell(0)->transform()->FindDescendant("Gem")->gameObject()->activeSelf());
}

TEST_F(AchievementsPopUpTest, ProgressPastTheGoalReadsAsTheGoal) {
  StartWithPopUp();
  achievements->UpdateAchievement(Slot(1), 0, kSeats);
  // Far past the goal: a goal of 5 would give a value of 51, and the label must still read 5/5.
  Slot(1).currentValue = Slot(1).finalValue * 10 + 1;
  // Drawn directly, because an update through the manager would work out the current value from
  // the area again.
  AchievementCell::Find(Cell(1)).Draw(Slot(1));
  const std::string goal = std::to_string(Slot(1).finalValue);
  EXPECT_EQ(CellText(1, "AchievementLevelLabel"), goal + "/" + goal);
}

}  // namespace
}  // namespace garrison
