/*
 * Sends pointer events through UiInput::Dispatch to check which widget takes them and whether the
 * world behind still gets them. ButtonAt() subscribes each button to a journal, and Take() returns
 * the entries so far, joined by spaces, and empties it. A test therefore places widgets, sends
 * phases or a whole Tap(), then compares both the returned flag and the journal, where the order
 * of events matters.
 */
#include "platform/ui/UiInput.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/SceneTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace garrison {
namespace {

// A 1280 x 720 screen with a canvas; widgets are placed by their centre
// and size in screen pixels. Button events are written to the journal.
class UiInputTest : public SceneTest {
 protected:
  UiInputTest() {
    Screen::width = 1280;
    Screen::height = 720;
    hud = Make("HUD");
    hudCanvas = hud->AddComponent<Canvas>();
  }

  // Both anchors sit at the parent's bottom-left corner, so the centre is an offset from there.
  // For a widget inside a button it counts from the button's corner, not the screen's.
  GameObject* Widget(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* object = Make(name, parent);
    auto* rt = object->AddComponent<RectTransform>();
    rt->SetAnchorMin(Vector2(0, 0));
    rt->SetAnchorMax(Vector2(0, 0));
    rt->SetAnchoredPosition(centre);
    rt->SetSizeDelta(size);
    return object;
  }
  Button* ButtonAt(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {100, 40}) {
    auto* button = Widget(name, parent, centre, size)->AddComponent<Button>();
    // The name is captured by copy, because the handlers outlive this call and the reference
    // parameter.
    button->onClick.Subscribe([this, name] { journal.push_back(name + ".click"); });
    button->onPointerDown.Subscribe([this, name] { journal.push_back(name + ".down"); });
    button->onPointerUp.Subscribe([this, name] { journal.push_back(name + ".up"); });
    button->onPointerExit.Subscribe([this, name] { journal.push_back(name + ".exit"); });
    return button;
  }
  // True when the world got it.
  bool Send(PointerPhase phase, Vector2 at, int pointer = 0) {
    // Dispatch() returns true when the UI took the event, hence the negation.
    return !input.Dispatch(scene, PointerEvent{phase, at, pointer});
  }
  // Reports who got the press; the answer to the release is dropped.
  bool Tap(Vector2 at) {
    const bool world = Send(PointerPhase::Down, at);
    Send(PointerPhase::Up, at);
    return world;
  }

  GameObject* hud;
  Canvas* hudCanvas;
  UiInput input;
};

TEST_F(UiInputTest, ATapOnAButtonClicksItAndStaysOffTheWorld) {
  ButtonAt("Buy", hud, {200, 100});
  EXPECT_FALSE(Tap({220, 110}));
  EXPECT_EQ("Buy.down Buy.up Buy.click", Take());
  EXPECT_TRUE(Tap({600, 400}));  // nothing there
  EXPECT_EQ("", Take());
}

TEST_F(UiInputTest, TheTopmostWidgetTakesTheTap) {
  ButtonAt("Under", hud, {200, 100});
  ButtonAt("Over", hud, {220, 100});  // a later sibling is drawn on top
  // Under spans x 150 to 250 and Over 170 to 270, so both cover this point and only the drawing
  // order decides.
  Tap({210, 100});
  EXPECT_EQ("Over.down Over.up Over.click", Take());

  GameObject* popUp = Make("PopUp");
  popUp->AddComponent<Canvas>()->SetSortingOrder(5);
  ButtonAt("Close", popUp, {210, 100});
  Tap({210, 100});
  EXPECT_EQ("Close.down Close.up Close.click", Take());
  hudCanvas->SetSortingOrder(10);  // the HUD now sorts above the pop-up
  Tap({210, 100});
  EXPECT_EQ("Over.down Over.up Over.click", Take());
}

TEST_F(UiInputTest, ImagesBlockTheWorldAndTextDoesNot) {
  // An Image takes the tap even with no button on it, so a panel's background shields the map.
  Widget("Background", hud, {640, 360}, {400, 300})->AddComponent<Image>();
  Widget("Label", hud, {100, 650}, {200, 40})->AddComponent<Text>()->text = "1.5K";
  EXPECT_FALSE(Tap({640, 360}));
  EXPECT_TRUE(Tap({100, 650}));
}

TEST_F(UiInputTest, HiddenAndSwitchedOffWidgetsLetTapsThrough) {
  Button* button = ButtonAt("Buy", hud, {200, 100});
  button->gameObject()->SetActive(false);
  EXPECT_TRUE(Tap({200, 100}));
  // Shown again so that the next tap tests the disabled canvas alone.
  button->gameObject()->SetActive(true);
  hudCanvas->SetEnabled(false);
  EXPECT_TRUE(Tap({200, 100}));
  EXPECT_EQ("", Take());
}

TEST_F(UiInputTest, ATapOnAButtonsLabelReachesTheButton) {
  Button* button = ButtonAt("Buy", hud, {200, 100});
  // The button's corner is at (150, 80), so the icon's centre lands on (200, 100), right under the
  // tap. The icon is hit first and the press passes up to its parent button.
  Widget("Icon", button->gameObject(), {50, 20}, {30, 30})->AddComponent<Image>();
  Tap({200, 100});
  EXPECT_EQ("Buy.down Buy.up Buy.click", Take());
}

TEST_F(UiInputTest, PressReleaseAndExitFollowThePointer) {
  Button* button = ButtonAt("Buy", hud, {200, 100});
  // A click needs the release to fall on the button, even after sliding off and back. The second
  // move outside adds no further exit, coming back adds no entry at all, and a cancel gives the up
  // event without a click.
  const struct {
    const char* name;
    std::vector<std::pair<PointerPhase, Vector2>> steps;
    const char* journal;
  } cases[] = {
      {"slide off and release outside",
       {{PointerPhase::Down, {200, 100}},
        {PointerPhase::Move, {400, 100}},
        {PointerPhase::Move, {500, 100}},
        {PointerPhase::Up, {500, 100}}},
       "Buy.down Buy.exit Buy.up"},
      {"slide off and back",
       {{PointerPhase::Down, {200, 100}},
        {PointerPhase::Move, {400, 100}},
        {PointerPhase::Move, {210, 100}},
        {PointerPhase::Up, {210, 100}}},
       "Buy.down Buy.exit Buy.up Buy.click"},
      {"cancelled",
       {{PointerPhase::Down, {200, 100}}, {PointerPhase::Cancel, {200, 100}}},
       "Buy.down Buy.up"},
  };
  for (const auto& c : cases) {
    for (const auto& [phase, at] : c.steps)
      Send(phase, at);
    // Take() also empties the journal, so each row starts clean on the same button.
    EXPECT_EQ(c.journal, Take()) << c.name;
    EXPECT_FALSE(button->isPressed()) << c.name;
  }
}

TEST_F(UiInputTest, ANonInteractableButtonIsPressedButNotClicked) {
  ButtonAt("Buy", hud, {200, 100})->interactable = false;
  // Switching off interactable holds back only the click: the button still takes the tap from the
  // world and still reports down and up.
  EXPECT_FALSE(Tap({200, 100}));
  EXPECT_EQ("Buy.down Buy.up", Take());
}

TEST_F(UiInputTest, APressKeepsToTheSideItStartedOn) {
  ButtonAt("Buy", hud, {200, 100});
  // A drag that starts on the map pans over the button and never presses it.
  EXPECT_TRUE(Send(PointerPhase::Down, {600, 100}));
  // The point is over the button, but the side that got the Down keeps the whole gesture.
  EXPECT_TRUE(Send(PointerPhase::Move, {200, 100}));
  EXPECT_TRUE(Send(PointerPhase::Up, {200, 100}));
  // A press on the button keeps the map still wherever it goes.
  EXPECT_FALSE(Send(PointerPhase::Down, {200, 100}));
  EXPECT_FALSE(Send(PointerPhase::Move, {600, 100}));
  EXPECT_FALSE(Send(PointerPhase::Up, {600, 100}));
  EXPECT_EQ("Buy.down Buy.exit Buy.up", Take());
}

TEST_F(UiInputTest, AButtonHiddenMidPressForgetsThePress) {
  Button* button = ButtonAt("Buy", hud, {200, 100});
  Send(PointerPhase::Down, {200, 100});
  button->gameObject()->SetActive(false);
  // Hiding clears the pressed state at once, without waiting for a frame or the release.
  EXPECT_FALSE(button->isPressed());
  button->gameObject()->SetActive(true);
  Send(PointerPhase::Up, {200, 100});
  // The release still brings the up event, but with the press forgotten there is no click,
  // although the button is visible again and under the pointer.
  EXPECT_EQ("Buy.down Buy.up", Take());
}

TEST_F(UiInputTest, DraggingAnInteractableSliderSetsItsValue) {
  auto* slider = Widget("Volume", hud, {640, 100}, {200, 20})->AddComponent<Slider>();
  // Starts outside the slider's range, so a callback that never ran would show.
  float reported = -1.0f;
  slider->onValueChanged.Subscribe([&](float v) { reported = v; });
  // The middle of the track would give 0.5 if the slider reacted.
  Tap({640, 100});
  EXPECT_FLOAT_EQ(0.0f, slider->value);  // display sliders do not move

  slider->interactable = true;
  Send(PointerPhase::Down, {590, 100});
  // The track runs from x 540 to 740, so 590 gives 50 / 200 = 0.25. The later drag to 900 is held
  // at 1.
  EXPECT_FLOAT_EQ(0.25f, slider->value);
  Send(PointerPhase::Move, {900, 100});  // past the end
  Send(PointerPhase::Up, {900, 100});
  EXPECT_FLOAT_EQ(1.0f, slider->value);
  EXPECT_FLOAT_EQ(1.0f, reported);
}

TEST_F(UiInputTest, WorldSpaceCanvasesTakeNoTaps) {
  GameObject* bar = Make("Bar");
  bar->AddComponent<Canvas>()->SetRenderMode(CanvasRenderMode::WorldSpace);
  // Large enough to cover the tap if its units were taken as screen pixels, so only the render
  // mode lets the tap through.
  Widget("Fill", bar, {0, 0}, {1000, 1000})->AddComponent<Image>();
  EXPECT_TRUE(Tap({10, 10}));
}

}  // namespace
}  // namespace garrison
