/*
 * Checks what a soldier's progress display shows and for how long: the payment label, the money
 * burst, the two emojis and the direction it faces. The fixture supplies a main camera and one
 * soldier, then steps a frame so that the display is set up. Timed tests set a start time, trigger
 * the display and run to moments just before and after the expected end.
 */
#include "world/CharacterProgress.h"

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/SceneTestSupport.h"
#include "world/WorldTestSupport.h"

namespace garrison {
namespace {

class CharacterProgressTest : public WorldTest {
 protected:
  CharacterProgressTest() {
    GameObject* camera = scene->CreateGameObject("Main Camera");
    camera->tag = Camera::kMainCameraTag;
    // The tilt and turn give the camera a forward direction that an unrotated display would not
    // match.
    camera->transform()->SetEulerAngles({35, 45, 0});
    camera->AddComponent<Camera>();
    soldier = MakeSoldier({0, 0, 0});
    Frames(1);
  }
  // Steps whole frames until `seconds` of game time have passed since the test began.
  void RunTo(double seconds) {
    // The target counts from start, so successive calls do not add up. The small slack keeps
    // rounding from costing an extra frame; a run can still pass its target by up to one frame,
    // about 0.017 s.
    while (Time::time < start + seconds - 1e-6) {
      loop.Step(1.0f / 60.0f);
    }
  }

  Soldier soldier;
  // Initialized before the constructor body runs, hence before its first frame. Tests that measure
  // from a later moment assign it again.
  double start = Time::time;
};

TEST_F(CharacterProgressTest, BeforeItsFirstFrameTheDisplayIsClearAndHasItsMoneyBurst) {
  EXPECT_EQ(soldier.progress->moneyParticles, soldier.money);
  EXPECT_EQ(soldier.progress->cam, Camera::main());
  EXPECT_EQ(soldier.label->text, "");
  EXPECT_FALSE(soldier.noPlace->activeSelf());
  EXPECT_FALSE(soldier.graduation->activeSelf());
}

TEST_F(CharacterProgressTest, TheDisplayLooksAlongTheCamerasForwardDirection) {
  Frames(1);
  EXPECT_TRUE(Near(Camera::main()->forward(), soldier.progress->transform()->forward()));
}

TEST_F(CharacterProgressTest, EachPaymentsLabelClearsAfterPointEightSecondsEvenOverALaterOne) {
  start = Time::time;
  soldier.progress->MadeMoney(MoneyUnit::Init(1500.0, 0));
  EXPECT_EQ(soldier.label->text, "+1500");
  EXPECT_TRUE(soldier.money->isPlaying());
  RunTo(0.5);
  soldier.progress->MadeMoney(MoneyUnit::Init(12300.0, 0));
  EXPECT_EQ(soldier.label->text, "+12.3k");
  // The first payment's timer is not cancelled by the second. It clears the label at 0.8 s, though
  // the second amount has then been visible for only 0.3 s.
  RunTo(0.78);
  EXPECT_EQ(soldier.label->text, "+12.3k");
  RunTo(0.82);
  EXPECT_EQ(soldier.label->text, "");
}

TEST_F(CharacterProgressTest, EmojisShowForTheirOwnTimes) {
  CharacterProgress& display = *soldier.progress;
  const struct {
    const char* name;
    std::function<void()> show;
    GameObject* emoji;
    double seconds;
  } cases[] = {{"no place", [&] { display.ShowNoPlaceEmodji(); }, soldier.noPlace, 1.3},
               {"graduation", [&] { display.ShowGraduationEmodji(); }, soldier.graduation, 3.3}};
  for (const auto& test : cases) {
    // Each case measures from its own start, so the time used by the previous emoji does not
    // count.
    start = Time::time;
    test.show();
    GameObject* emoji = test.emoji;
    EXPECT_TRUE(emoji->activeSelf()) << test.name;
    RunTo(test.seconds - 0.05);
    EXPECT_TRUE(emoji->activeSelf()) << test.name;
    RunTo(test.seconds + 0.02);
    EXPECT_FALSE(emoji->activeSelf()) << test.name;
  }
}

}  // namespace
}  // namespace garrison
