/*
 * Checks three small interface pieces in a bare scene, without the game's economy or world: a
 * two-picture switch, a component that ties animator playback to a flag, and the copying of table
 * cells. The switch and the cells respond within the call, while the animation component needs
 * frames to act.
 */
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnOffSwitch.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TableCells.h"
#include "ui/ButtonAnimationTest.h"

namespace garrison {
namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  // Time is global, so it is reset to keep one test's clock from reaching the next.
  void SetUp() override { Time::Reset(); }
  Scene scene;
};

TEST_F(WidgetsTest, TheSwitchDrawsOneOfItsTwoPictures) {
  GameObject* object = scene.CreateGameObject("SoundSwitch");
  auto* toggle = object->AddComponent<OnOffSwitch>();
  Image* on = scene.CreateGameObject("On", object->transform())->AddComponent<Image>();
  Image* off = scene.CreateGameObject("Off", object->transform())->AddComponent<Image>();
  // Called by hand once both pictures exist, since no frame is stepped here.
  toggle->Initialize();
  for (bool enabled : {false, true}) {
    toggle->HandleButton(enabled);
    EXPECT_EQ(on->enabled(), enabled);
    EXPECT_EQ(off->enabled(), !enabled);
  }
}

TEST_F(WidgetsTest, TheAnimationSwitchFollowsShowEveryFrame) {
  GameObject* object = scene.CreateGameObject("Button");
  auto* animator = object->AddComponent<Animator>();
  auto* test = object->AddComponent<ButtonAnimationTest>();
  // Playback is already on, so the first step, with show still false, has something to turn off.
  animator->StartPlayback();
  FrameLoop loop(&scene);
  loop.Step(0.1f);
  EXPECT_FALSE(animator->isInPlayback());
  test->show = true;
  loop.Step(0.1f);
  EXPECT_TRUE(animator->isInPlayback());
}

TEST_F(WidgetsTest, CopiedCellsFillTheGridInReadingOrderFromTheTemplate) {
  GameObject* panel = scene.CreateGameObject("Panel");
  GameObject* cellTemplate = scene.CreateGameObject("TableCellPanel", panel->transform());
  cellTemplate->AddComponent<RectTransform>()->SetSizeDelta({100.0f, 50.0f});
  cellTemplate->transform()->SetLocalPosition({-60.0f, 40.0f, 0.0f});
  cellTemplate->transform()->SetLocalScale(Vector3(2.0f));
  cellTemplate->SetActive(false);
  const struct {
    int index;
    Vector3 at;
  } cases[] = {{0, {-60.0f, 40.0f, 0.0f}}, {1, {48.0f, 40.0f, 0.0f}}, {2, {-60.0f, -18.0f, 0.0f}}};
  for (const auto& c : cases) {
    GameObject* cell = TableCells::Copy(cellTemplate, c.index, 2, "Cell" + std::to_string(c.index));
    EXPECT_EQ(cell->transform()->parent(), panel->transform());
    EXPECT_EQ(cell->transform()->localPosition(), c.at) << cell->name;
    EXPECT_EQ(cell->transform()->localScale(), Vector3(1.0f));
    EXPECT_TRUE(cell->activeSelf());
  }
}

}  // namespace
}  // namespace garrison
