/*
 * Steps a small scene frame by frame to check how LongPress turns a held Button into repeated
 * clicks, and when it stops. Hold() presses the button and runs frames. The click subscriber logs
 * each click's time since the press and can turn the image grey, which is how the tests play out
 * running short of money.
 */
#include "platform/ui/LongPress.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Animator.h"
#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace garrison {
namespace {

constexpr float kFrame = 1.0f / 240.0f;
const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Color kFlash{1.0f, 1.0f, 1.0f, 0.3f};

class LongPressTest : public ::testing::Test {
 public:
  void SetUp() override {
    Time::Reset();
    GameObject* object = scene.CreateGameObject("ActionButton");
    button = object->AddComponent<Button>();
    image = object->AddComponent<Image>();
    press = object->AddComponent<LongPress>();
    for (const char* name : {"Animation1", "Animation2"}) {
      GameObject* effect = scene.CreateGameObject(name, object->transform());
      effect->AddComponent<Animator>();
      effect->AddComponent<Image>()->color = kFlash;
    }
    button->onClick.Subscribe([this] {
      clicks.push_back(static_cast<float>(Time::time) - pressedAt);
      // Counts down on every click. Starting from -1 it moves away from zero, so the image never
      // greys; starting from 1 the first click greys it.
      if (--affordableClicks == 0) image->color = kGrey;
    });
    Frame();
  }
  void Frame() { FrameLoop(&scene).Step(kFrame); }
  // Returns with the pointer still down, so the caller must end the press. It may overrun the
  // given time by up to one frame.
  void Hold(float seconds) {
    pressedAt = static_cast<float>(Time::time);
    button->PointerDown(0);
    while (static_cast<float>(Time::time) - pressedAt < seconds)
      Frame();
  }

  Scene scene;
  Button* button = nullptr;
  Image* image = nullptr;
  LongPress* press = nullptr;
  std::vector<float> clicks;  // seconds after the press
  float pressedAt = 0.0f;
  int affordableClicks = -1;  // clicks until the button turns grey; -1 never
};

TEST_F(LongPressTest, AHeldButtonRepeatsAtTheRisingPace) {
  // The nine gaps add up to 1.45 s, and one late frame each adds under 0.04 s, so 1.6 s is enough
  // for all of them.
  Hold(1.6f);
  // Each wait starts on the frame of the last repeat, so each gap may run
  // up to one frame long.
  const std::vector<float> gaps{0.7f, 0.1f, 0.1f, 0.1f, 0.15f, 0.15f, 0.05f, 0.05f, 0.05f};
  ASSERT_GE(clicks.size(), gaps.size());
  float last = 0.0f;
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    EXPECT_GE(clicks[i] - last, gaps[i] - 1e-4f) << "repeat " << i;
    EXPECT_LE(clicks[i] - last, gaps[i] + kFrame + 1e-4f) << "repeat " << i;
    last = clicks[i];
  }
  EXPECT_TRUE(press->spriteAnimation1->activeSelf());
}

TEST_F(LongPressTest, APressFlashesAndThenLeavesThePriceUncovered) {
  Image* flash = press->spriteAnimation1->GetComponent<Image>();
  button->PointerDown(0);
  Frame();
  EXPECT_GT(flash->color.a, 0.2f);
  button->PointerUp(true);
  // 240 frames make one second, enough for the flash to fade to zero alpha while its object stays
  // active.
  for (int i = 0; i < 240; ++i)
    Frame();
  EXPECT_TRUE(press->spriteAnimation1->activeSelf());
  EXPECT_FLOAT_EQ(flash->color.a, 0.0f);
  button->PointerDown(0);
  Frame();
  EXPECT_GT(flash->color.a, 0.2f) << "the next press flashes again";
  button->PointerUp(true);
}

TEST_F(LongPressTest, AGreyButtonStartsNoHold) {
  image->color = kGrey;
  Hold(1.0f);
  EXPECT_FALSE(press->isDown);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(press->spriteAnimation1->activeSelf());
}

TEST_F(LongPressTest, RunningOutOfMoneyEndsTheHoldFromTheFourthRepeatOn) {
  affordableClicks = 1;  // grey after the first repeat
  // Clicks fall at about 0.7, 0.8 and 0.9 s. The image is grey from the first, but only the fourth
  // repeat, near 1.0 s, is refused.
  Hold(2.0f);
  EXPECT_EQ(clicks.size(), 3u) << "the first three repeats click regardless";
  EXPECT_FALSE(press->isDown);
}

TEST_F(LongPressTest, EveryWayOfEndingAHoldStopsTheRepeats) {
  struct Case {
    const char* name;
    void (*end)(LongPressTest&);
    bool effectsShown;
  };
  const Case cases[] = {
      {"release", [](LongPressTest& t) { t.button->PointerUp(true); }, true},
      {"leaving the button", [](LongPressTest& t) { t.button->PointerMove(false); }, true},
      {"OnUp", [](LongPressTest& t) { t.press->OnUp(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Long enough for the first repeat at 0.7 s but not the second at 0.8 s, so the hold ends
    // between repeats.
    Hold(0.75f);
    c.end(*this);
    const std::size_t before = clicks.size();
    // 200 frames last about 0.83 s, longer than the first wait of 0.7 s, so a hold still running
    // would click again.
    for (int i = 0; i < 200; ++i)
      Frame();
    EXPECT_EQ(clicks.size(), before);
    EXPECT_EQ(press->counterForThree, 0);
    EXPECT_FLOAT_EQ(press->timer, LongPress::kFirstRepeat);
    EXPECT_EQ(press->spriteAnimation1->activeSelf(), c.effectsShown);
    EXPECT_EQ(press->spriteAnimation2->activeSelf(), c.effectsShown);
    // The rows share one button, and OnUp() bypasses it, so the press is cancelled here before the
    // next row presses again.
    button->PointerCancel();
    clicks.clear();
  }
}

}  // namespace
}  // namespace garrison
