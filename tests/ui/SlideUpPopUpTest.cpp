/*
 * Tests the shared steps of a sliding pop-up with a small owner that holds the animation fields
 * and passes them in. Open puts the root above the screen and registers its close callback for
 * Escape, the owner's Update advances the time and calls Step each frame, and Close turns the
 * slide round. The managers in the fixture supply the world-tap flag and the stack that Escape
 * closes from.
 */
#include "platform/ui/SlideUpPopUp.h"

#include <gtest/gtest.h>

#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/Screen.h"
#include "world/ClickManager.h"

namespace garrison {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// An owner as the game's pop-ups are written: its own fields, the shared steps.
class SlidingOwner : public ComponentT<SlidingOwner> {
 public:
  GameObject* root = nullptr;
  AnimationCurve showUpCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
  float animationSpeed = 5.0f;  // half the way each frame
  float _animationTimePosition = 5.0f;
  bool isShowingUpPopUp = false;
  bool isFinished = true;
  bool blocks = false;
  // Counts the calls of the callback given to Step, which is expected once for each opening.
  int refreshes = 0;

  // Hands over its own Close, so that Escape ends the pop-up the same way as its button does.
  void Open() {
    SlideUpPopUp::Open(root, _animationTimePosition, isShowingUpPopUp, [this] { Close(); });
  }
  void Close() { SlideUpPopUp::Close(_animationTimePosition, isShowingUpPopUp); }
  void Update() override {
    // The owner advances the time before the step, so Step sees the current frame's value.
    _animationTimePosition += Time::deltaTime;
    SlideUpPopUp::Step(root, _animationTimePosition, isShowingUpPopUp, isFinished, showUpCurve,
                       animationSpeed, {blocks, [this] { ++refreshes; }});
  }
};

class SlideUpPopUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Screen::width = 1280;
    Screen::height = 720;
    GameObject* managers = scene.CreateGameObject("Managers");
    taps = managers->AddComponent<ClickManager>();
    stack = managers->AddComponent<PopUpStack>();
  }

  SlidingOwner* MakeOwner(const char* name, bool blocks) {
    GameObject* root = scene.CreateGameObject(name);
    // Starts at the hidden place, where the first closed step deactivates it.
    SlideUpPopUp::PlaceHidden(root);
    auto* owner = scene.CreateGameObject(std::string(name) + "Owner")->AddComponent<SlidingOwner>();
    owner->root = root;
    owner->blocks = blocks;
    return owner;
  }
  void Frame() { FrameLoop(&scene).Step(kFrame); }
  static float Y(const SlidingOwner* owner) { return owner->root->transform()->position().y; }

  Scene scene;
  ClickManager* taps = nullptr;
  PopUpStack* stack = nullptr;
};

TEST_F(SlideUpPopUpTest, EasesDownToTheCentreAndBackUpThenHides) {
  SlidingOwner* owner = MakeOwner("PopUp", false);
  Frame();
  EXPECT_FALSE(owner->root->activeSelf()) << "a root at its hidden place is hidden on the first step";

  owner->Open();
  EXPECT_FLOAT_EQ(Y(owner), 1080.0f);
  Frame();
  EXPECT_TRUE(owner->root->activeSelf());
  EXPECT_FALSE(owner->isFinished);
  // 720 pixels separate 1080 from the centre at 360. Half of that leaves 360 + 360 = 720, and the
  // next frame 360 + 180 = 540.
  EXPECT_FLOAT_EQ(Y(owner), 720.0f) << "half of the 720 pixels left";
  Frame();
  EXPECT_FLOAT_EQ(Y(owner), 540.0f);
  // Ten halvings bring 720 pixels down to about 0.7, so these frames are more than enough for it
  // to come to rest.
  for (int i = 0; i < 20; ++i)
    Frame();
  const float resting = Y(owner);
  EXPECT_NEAR(resting, 360.0f, 1.0f);
  Frame();
  EXPECT_EQ(Y(owner), resting) << "within a pixel of the centre it stops moving";
  EXPECT_EQ(owner->refreshes, 1);

  owner->Close();
  Frame();
  EXPECT_TRUE(owner->isFinished) << "released on the first closing frame";
  EXPECT_TRUE(owner->root->activeSelf()) << "while still on screen";
  // The way up eases too, so hiding takes several frames although the owner was released at once.
  for (int i = 0; i < 30; ++i)
    Frame();
  EXPECT_FALSE(owner->root->activeSelf());
  EXPECT_NEAR(Y(owner), 1080.0f, 1.0f);
}

TEST_F(SlideUpPopUpTest, OnlyABlockingPopUpHoldsWorldTapsAndClosingReleasesThemAtOnce) {
  for (bool blocks : {true, false}) {
    SCOPED_TRACE(blocks ? "blocking" : "not blocking");
    SlidingOwner* owner = MakeOwner(blocks ? "Blocking" : "Free", blocks);
    owner->Open();
    Frame();
    // The flag is true while world taps are allowed, so it must be the opposite of blocks.
    EXPECT_EQ(taps->isShowFinished, !blocks);
    Frame();
    owner->Close();
    Frame();
    EXPECT_TRUE(taps->isShowFinished);
    EXPECT_TRUE(owner->root->activeSelf());
  }
}

TEST_F(SlideUpPopUpTest, EscapeClosesOnlyTheTopmostOpenPopUp) {
  SlidingOwner* lower = MakeOwner("Lower", false);
  SlidingOwner* upper = MakeOwner("Upper", true);
  lower->Open();
  upper->Open();
  // Another key must leave the pop-ups alone.
  scene.SendKeyDown("Return");
  EXPECT_TRUE(upper->isShowingUpPopUp);

  scene.SendKeyDown("Escape");
  EXPECT_FALSE(upper->isShowingUpPopUp);
  EXPECT_TRUE(lower->isShowingUpPopUp);
  scene.SendKeyDown("Escape");
  EXPECT_FALSE(lower->isShowingUpPopUp);
  EXPECT_EQ(stack->Top(), nullptr);
  // An empty stack has to accept Escape without failing.
  scene.SendKeyDown("Escape");  // nothing left to close

  lower->Open();
  upper->Open();
  // Close has to take the pop-up off the stack as well. If it stayed, the next Escape would be
  // spent on it and the lower one would remain open.
  upper->Close();  // closed by its own button: no longer on the stack
  scene.SendKeyDown("Escape");
  EXPECT_FALSE(lower->isShowingUpPopUp);
  lower->Open();
  upper->Open();
  // Opening an entry that is already on the stack moves it to the top, so Escape closes it before
  // the other.
  lower->Open();  // opened again: on top
  scene.SendKeyDown("Escape");
  EXPECT_FALSE(lower->isShowingUpPopUp);
  EXPECT_TRUE(upper->isShowingUpPopUp);
}

TEST_F(SlideUpPopUpTest, AHiddenPopUpFollowsAResizedScreenWithoutReleasingItsOwner) {
  SlidingOwner* owner = MakeOwner("PopUp", false);
  Frame();
  // A hidden pop-up is stepped each frame too. If that step reported it finished, an owner with
  // several pop-ups would be released while another one is still showing.
  owner->isFinished = false;  // another pop-up of the same owner is on screen
  Screen::width = 1920;
  Screen::height = 1080;
  Frame();
  EXPECT_FALSE(owner->isFinished);
  EXPECT_FALSE(owner->root->activeSelf());
  // The hidden place depends on the screen size: at 1920 by 1080 it is 540 + 1080 = 1620 high, so
  // the old 1080 would leave part of a pop-up in view.
  EXPECT_EQ(owner->root->transform()->position(), SlideUpPopUp::HiddenPosition());
  Screen::width = 1280;
  Screen::height = 720;
}

}  // namespace
}  // namespace garrison
