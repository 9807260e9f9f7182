/*
 * Plays short scripts against a small scene and compares the events that come out. Player turns
 * text into a ScriptPlayer, and Play alternates its BeforeFrame with a loop step of 0.05 s,
 * stopping when BeforeFrame returns false. Button and camera events pass through Note into the
 * journal as name.event@time, which the tests read with Take. Script time runs from the start of
 * the first frame of the scene "Test", but nothing is delivered before that frame, so a line at 0
 * shows up at 0.05.
 */
#include "platform/input/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CameraController.h"
#include "platform/Collider.h"
#include "platform/SceneTestSupport.h"
#include "platform/input/InputRouter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace garrison {
namespace {

// A 1280 x 720 screen with a camera looking straight down at a building in
// the middle, and a canvas whose buttons journal their events with the
// script time they came at.
class ScriptPlayerTest : public SceneTest {
 protected:
  ScriptPlayerTest() {
    // Screen's values are static and outlive a test, so they are set afresh here; the scaling test
    // overrides them afterwards.
    Screen::width = 1280;
    Screen::height = 720;
    Screen::dpiScale = 1.0f;
    GameObject* eye = Make("Main Camera");
    eye->transform()->SetPosition({0, 30, 0});
    eye->transform()->SetEulerAngles({90, 0, 0});
    camera = eye->AddComponent<CameraController>();
    GameObject* tower = Make("Tower", Make("Buildings"));
    // Straight below the camera, so its centre falls on the middle of the screen and a tap by name
    // lands where "640 360" does.
    tower->transform()->SetPosition({0, 1, 0});
    tower->AddComponent<Collider>()->size = {4, 2, 4};
    hud = Make("HUD");
    hud->AddComponent<Canvas>();
    scene.FinishLoading();
    camera->onPickableTransformSelected.Subscribe(
        [this](const CameraController::PickHit& hit) { Note(hit.gameObject->name + ".picked"); });
  }

  // A button centred on a screen point (origin bottom-left).
  Button* ButtonAt(const std::string& name, GameObject* parent, Vector2 centre) {
    GameObject* object = Make(name, parent);
    auto* rt = object->AddComponent<RectTransform>();
    // With both anchors in the bottom-left corner the anchored position is a plain pixel offset
    // from there. Script points count from the top instead: a button at {200, 100} is tapped as
    // "200 620", since 720 - 100 = 620.
    rt->SetAnchorMin(Vector2(0, 0));
    rt->SetAnchorMax(Vector2(0, 0));
    rt->SetAnchoredPosition(centre);
    rt->SetSizeDelta({100, 40});
    auto* button = object->AddComponent<Button>();
    // The name is captured by copy, because the handlers run long after the caller's string may be
    // gone.
    button->onPointerDown.Subscribe([this, name] { Note(name + ".down"); });
    button->onPointerUp.Subscribe([this, name] { Note(name + ".up"); });
    button->onClick.Subscribe([this, name] { Note(name + ".click"); });
    return button;
  }

  void Note(const std::string& what) {
    char at[16];
    // Two decimals hide the noise of summed float steps, so the expected texts can use round
    // times.
    std::snprintf(at, sizeof at, "@%.2f", Time::time);
    journal.push_back(what + at);
  }

  // The last argument must be the name of the fixture's scene, or the script clock would not
  // start; "play.txt" is what errors begin with.
  ScriptPlayer Player(const char* text) {
    InputScript::Parsed parsed = InputScript::Parse(text, "play.txt");
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    return ScriptPlayer(std::move(parsed.commands), "play.txt", "Test");
  }

  // Frames of 1/20 s, a line delivered before each.
  bool Play(ScriptPlayer& player, int frames) {
    for (int i = 0; i < frames; ++i) {
      // Input goes in before the step, so an event carries the time at which the coming frame
      // starts.
      if (!player.BeforeFrame(scene, router)) return false;
      loop.Step(0.05f);
    }
    return true;
  }

  CameraController* camera;
  GameObject* hud;
  InputRouter router;
};

TEST_F(ScriptPlayerTest, TheClockStartsWithTheFirstFrameOfTheNamedScene) {
  ButtonAt("Buy", hud, {200, 100});
  ScriptPlayer player = Player("0 tap 200 620\n0.5 tap Buy\n");
  // A loading scene's frames first: they do not count.
  Scene loading{"Loading"};
  // Ten frames bring Time::time to 0.5 s without moving the script clock, hence 0.55 for the line
  // at 0 and 1.00 for the line at 0.5.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(player.BeforeFrame(loading, router));
    loop.Step(0.05f);
  }
  EXPECT_TRUE(journal.empty());
  ASSERT_TRUE(Play(player, 20));
  // The scene's first frame ran from 0.5 s; T=0 comes just after it, and
  // T=0.5 before the first frame that starts 0.5 s in.
  EXPECT_EQ(Take(), "Buy.down@0.55 Buy.up@0.55 Buy.click@0.55 Buy.down@1.00 Buy.up@1.00 Buy.click@1.00");
  EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlayerTest, PointsAreReferencePixelsFromTheTopLeftScaledToTheScreen) {
  Screen::width = 2560;
  Screen::height = 1440;
  // At twice the reference size "200 620" becomes 400 across and 1240 down, which is 1440 - 1240 =
  // 200 from the bottom.
  ButtonAt("Buy", hud, {400, 200});
  ScriptPlayer player = Player("0 tap 200 620\n");
  ASSERT_TRUE(Play(player, 3));
  EXPECT_EQ(Take(), "Buy.down@0.05 Buy.up@0.05 Buy.click@0.05");
}

TEST_F(ScriptPlayerTest, ANameIsTappedAtItsCentreThroughTheSameRoutingAsTheMouse) {
  ButtonAt("Buy", Make("Panel", hud), {200, 100});
  ScriptPlayer player = Player("0 tap Panel/Buy\n0.1 tap Buildings/Tower\n0.2 tap 640 360\n");
  ASSERT_TRUE(Play(player, 6));
  // The tower is picked twice, once by name and once by its point, with the same event from the
  // camera each time.
  EXPECT_EQ(Take(), "Buy.down@0.05 Buy.up@0.05 Buy.click@0.05 Tower.picked@0.10 Tower.picked@0.20");
}

TEST_F(ScriptPlayerTest, AHoldReleasesWhenItsSecondsHavePassedBeforeLaterLines) {
  ButtonAt("Buy", hud, {200, 100});
  ButtonAt("Sell", hud, {400, 100});
  ScriptPlayer player = Player("0 hold Buy 0.3\n0 hold Sell 0.1\n0.3 tap Sell\n");
  ASSERT_TRUE(Play(player, 4));
  // The last of these four frames starts at 0.15 s, with Buy still held and a line still to come.
  EXPECT_FALSE(player.finished());
  ASSERT_TRUE(Play(player, 4));
  // A hold's length counts from its script time, not from the frame that pressed it: Buy goes down
  // at 0.05 and up at 0 + 0.3 = 0.30. That release comes ahead of the tap on Sell due at the same
  // moment.
  EXPECT_EQ(Take(),
            "Buy.down@0.05 Sell.down@0.05 Sell.up@0.10 Sell.click@0.10 Buy.up@0.30 Buy.click@0.30 "
            "Sell.down@0.30 Sell.up@0.30 Sell.click@0.30");
  EXPECT_TRUE(player.finished());
}

// Thousands of lines due at once play a thousand a frame, in their order,
// the rest carried to the next frames; holds pressed together let go in
// the order they were pressed.
TEST_F(ScriptPlayerTest, ManyLinesDueAtOnceArePlayedInOrderOverSeveralFrames) {
  ButtonAt("Buy", hud, {200, 100});
  ButtonAt("Sell", hud, {400, 100});
  std::string text = "0 hold Buy 0.01\n0 hold Sell 0.01\n";
  for (int i = 0; i < 2 * ScriptPlayer::kMaxEventsPerFrame; ++i)
    text += "0 key A\n";
  ScriptPlayer player = Player(text.c_str());
  std::vector<int> lines;
  player.onDelivered = [&lines](const InputCommand& command) { lines.push_back(command.line); };
  ASSERT_TRUE(player.BeforeFrame(scene, router));  // the scene's first frame starts the clock
  loop.Step(0.05f);
  std::vector<std::size_t> perFrame;
  // The limit of ten rounds ends the loop even if the player never finishes.
  while (!player.finished() && perFrame.size() < 10) {
    const std::size_t before = lines.size();
    ASSERT_TRUE(player.BeforeFrame(scene, router));
    loop.Step(0.05f);
    perFrame.push_back(lines.size() - before);
  }
  const std::size_t cap = ScriptPlayer::kMaxEventsPerFrame;
  // The two holds and twice the cap in keys make 2 * cap + 2 lines, so the third frame is left
  // with 2.
  EXPECT_EQ(perFrame, (std::vector<std::size_t>{cap, cap, 2}));
  for (std::size_t i = 0; i < lines.size(); ++i)
    ASSERT_EQ(lines[i], static_cast<int>(i) + 1);
  // The releases are due at 0.01, later than the lines at 0, so they wait until the backlog is
  // through in the frame at 0.15 s.
  EXPECT_EQ(Take(), "Buy.down@0.05 Sell.down@0.05 Buy.up@0.15 Buy.click@0.15 Sell.up@0.15 Sell.click@0.15");
}

TEST_F(ScriptPlayerTest, ANameIsResolvedWhenItsLineComesDue) {
  Button* close = ButtonAt("Close", Make("PopUp", hud), {200, 100});
  close->transform()->parent()->gameObject()->SetActive(false);
  ScriptPlayer player = Player("0.5 tap PopUp/Close\n");
  // The last of these five frames starts at 0.20 s, well before the line's 0.5.
  ASSERT_TRUE(Play(player, 5));  // hidden now, which is fine: not due yet
  close->transform()->parent()->gameObject()->SetActive(true);
  ASSERT_TRUE(Play(player, 7));
  EXPECT_EQ(Take(), "Close.down@0.50 Close.up@0.50 Close.click@0.50");
}

TEST_F(ScriptPlayerTest, ALineThatCannotBePlayedStopsThePlayerNamingIt) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"0 key Escape\n\n0.1 tap Barracks\n", "play.txt:3: no object in scene \"Test\" matches \"Barracks\""},
      {"0 key Escape\n0.1 tap Hidden\n", "play.txt:2: no active object matches \"Hidden\""},
      {"0.1 tap HUD/Twin\n", "play.txt:1: 2 active objects match \"HUD/Twin\""},
      {"0.1 tap Far\n", "play.txt:1: cannot tap \"Far\": it is not in the camera's view"},
  };
  ButtonAt("Hidden", hud, {200, 100})->gameObject()->SetActive(false);
  ButtonAt("Twin", hud, {300, 100});
  ButtonAt("Twin", hud, {500, 100});
  Make("Far")->transform()->SetPosition({500, 0, 0});
  for (const Case& c : cases) {
    // A new player for each case, as one that has stopped does not start again.
    ScriptPlayer player = Player(c.script);
    EXPECT_FALSE(Play(player, 5)) << c.script;
    // Checks the beginning alone, since the message may go on to list objects.
    EXPECT_EQ(player.error().rfind(c.error, 0), 0u) << player.error();
    EXPECT_FALSE(Play(player, 1));  // stays stopped
  }
  // No press got through, not even to one of the twins.
  EXPECT_EQ(Take(), "");
}

}  // namespace
}  // namespace garrison
