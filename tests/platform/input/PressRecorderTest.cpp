#include "platform/input/PressRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CameraController.h"
#include "platform/Collider.h"
#include "platform/SceneTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace garrison {
namespace {

// A camera looking down at a tower in the middle of a 1280 x 720 screen,
// a button bottom left, and the lines the recorder writes.
class PressRecorderTest : public SceneTest {
 protected:
  PressRecorderTest() {
    Screen::width = 1280;
    Screen::height = 720;
    Screen::dpiScale = 1.0f;
    GameObject* eye = Make("Main Camera");
    eye->transform()->SetPosition({0, 30, 0});
    eye->transform()->SetEulerAngles({90, 0, 0});
    eye->AddComponent<CameraController>();
    GameObject* tower = Make("Tower", Make("Buildings"));
    tower->AddComponent<Collider>()->size = {4, 2, 4};
    GameObject* hud = Make("HUD");
    hud->AddComponent<Canvas>();
    GameObject* buy = Make("Buy", Make("Panel", hud));
    auto* rt = buy->AddComponent<RectTransform>();
    rt->SetAnchorMin(Vector2(0, 0));
    rt->SetAnchorMax(Vector2(0, 0));
    rt->SetAnchoredPosition({200, 100});
    rt->SetSizeDelta({100, 40});
    buy->AddComponent<Button>();
    Make("Label", buy)->AddComponent<RectTransform>()->SetSizeDelta({100, 40});
    scene.FinishLoading();
  }

  void Send(PointerPhase phase, Vector2 at, int pointer = 0) {
    recorder.Pointer(scene, {phase, at, pointer});
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      recorder.BeforeFrame(scene);
      loop.Step(0.05f);
    }
  }

  std::vector<std::string> lines;
  PressRecorder recorder{"Test", [this](const InputCommand& c) { lines.push_back(InputScript::Format(c)); }};
};

TEST_F(PressRecorderTest, PressesBecomeNamedTapsAndHoldsOnTheScriptClock) {
  Send(PointerPhase::Down, {200, 100});  // before the scene's first frame: not kept
  Send(PointerPhase::Up, {200, 100});
  Frames(2);
  Send(PointerPhase::Down, {195, 105});  // on the button's label: the button is named
  Send(PointerPhase::Up, {195, 105});
  Send(PointerPhase::Down, {640, 360});
  Frames(3);
  Send(PointerPhase::Up, {642, 361});  // a small wobble is still a press
  recorder.Key("Escape");
  Send(PointerPhase::Down, {1000, 100});  // empty ground: kept as its point
  Send(PointerPhase::Up, {1000, 100});
  Send(PointerPhase::Down, {900, 500});  // a drag pans the camera and is left out
  Send(PointerPhase::Move, {800, 500});
  Send(PointerPhase::Up, {800, 500});
  // The script clock after two frames of 0.05 s, as float sums make it.
  EXPECT_EQ(lines,
            (std::vector<std::string>{"0.10000000149011612 tap HUD/Panel/Buy",
                                      "0.10000000149011612 hold Buildings/Tower 0.15000000223517418",
                                      "0.2500000037252903 key Escape", "0.2500000037252903 tap 1000 620"}));
}

TEST_F(PressRecorderTest, AnAmbiguousNameFallsBackToThePoint) {
  Make("Tower", Make("Buildings"));  // a second Buildings/Tower, elsewhere
  Frames(2);
  Send(PointerPhase::Down, {640, 360});
  Send(PointerPhase::Up, {640, 360});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(lines[0].find(' ')), " tap 640 360");
}

}  // namespace
}  // namespace garrison
