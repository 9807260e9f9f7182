#include "platform/ui/UiTreeCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/SceneTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTree.h"

namespace garrison {
namespace {

// A heads-up display with two buttons and a closed pop-up above it, on a
// 1280 x 720 screen. Each case changes one thing between two taps at the
// same point: the kept list must answer as a fresh layout does.
class UiTreeCacheTest : public SceneTest {
 public:
  UiTreeCacheTest() {
    Screen::width = 1280;
    Screen::height = 720;
    Screen::uiScale = 1.0f;
    hud = Make("HUD");
    hudCanvas = hud->AddComponent<Canvas>();
    hudCanvas->SetReferenceHeight(720.0f);
    buy = Widget("Buy", hud, {200, 100});
    buy->AddComponent<Button>();
    sell = Widget("Sell", hud, {600, 100});
    sell->AddComponent<Button>();
    popUp = Make("PopUp");
    popUpCanvas = popUp->AddComponent<Canvas>();
    popUpCanvas->SetSortingOrder(5);
    Widget("Panel", popUp, {200, 100}, {300, 200})->AddComponent<Image>();
    popUp->SetActive(false);
  }
  ~UiTreeCacheTest() override {
    Screen::height = 720;
    Screen::uiScale = 1.0f;
  }

  using SceneTest::Make;
  using SceneTest::scene;

  GameObject* Widget(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {100, 40}) {
    GameObject* object = Make(name, parent);
    auto* rt = object->AddComponent<RectTransform>();
    rt->SetAnchorMin(Vector2(0, 0));
    rt->SetAnchorMax(Vector2(0, 0));
    rt->SetAnchoredPosition(centre);
    rt->SetSizeDelta(size);
    return object;
  }
  RectTransform* Rect(GameObject* object) { return object->GetComponent<RectTransform>(); }

  // The name of what the kept list hits, checked against a fresh layout.
  std::string HitAt(Vector2 at) {
    const UiNode* kept = UiTreeCache::Hit(scene, at);
    const std::vector<UiNode> fresh = UiTree::Build(scene);
    const UiNode* laidOut = UiTree::Hit(fresh, at);
    const std::string name = kept != nullptr ? kept->object->name : "";
    EXPECT_EQ(laidOut != nullptr ? laidOut->object->name : "", name) << "the kept list is stale";
    return name;
  }

  GameObject* hud;
  Canvas* hudCanvas;
  GameObject* buy;
  GameObject* sell;
  GameObject* popUp;
  Canvas* popUpCanvas;
};

struct Change {
  const char* name;
  void (*apply)(UiTreeCacheTest&);
  const char* hit;  // what a tap at (230, 110) hits after it; "" for the world
};

class UiTreeCacheChangeTest : public UiTreeCacheTest, public ::testing::WithParamInterface<Change> {};

TEST_P(UiTreeCacheChangeTest, ATapAfterTheChangeSeesIt) {
  const Vector2 at{230, 110};
  ASSERT_EQ("Buy", HitAt(at));  // the list is kept from here
  GetParam().apply(*this);
  EXPECT_EQ(GetParam().hit, HitAt(at));
}

const Change kChanges[] = {
    {"Hidden", [](UiTreeCacheTest& t) { t.buy->SetActive(false); }, ""},
    {"SwitchedOff", [](UiTreeCacheTest& t) { t.buy->GetComponent<Button>()->SetEnabled(false); }, ""},
    {"MovedByAnchoredPosition",
     [](UiTreeCacheTest& t) {
       t.Rect(t.buy)->SetAnchoredPosition({500, 100});
     },
     ""},
    {"MovedByTransform",
     [](UiTreeCacheTest& t) {
       t.buy->transform()->SetLocalPosition({-300, -200, 0});
     },
     ""},
    {"Shrunk",
     [](UiTreeCacheTest& t) {
       t.Rect(t.buy)->SetSizeDelta({10, 10});
     },
     ""},
    {"Grown",
     [](UiTreeCacheTest& t) {
       t.Rect(t.sell)->SetSizeDelta({900, 40});
     },
     "Sell"},
    {"AnchoredElsewhere",
     [](UiTreeCacheTest& t) {
       t.Rect(t.buy)->SetAnchorMin({1, 1});
     },
     ""},
    {"Pivoted",
     [](UiTreeCacheTest& t) {
       t.Rect(t.buy)->SetPivot({2, 2});
     },
     ""},
    {"AnotherMovedOverIt",
     [](UiTreeCacheTest& t) {
       t.Rect(t.sell)->SetAnchoredPosition({210, 100});
     },
     "Sell"},
    {"PopUpOpened", [](UiTreeCacheTest& t) { t.popUp->SetActive(true); }, "Panel"},
    {"PopUpOpenedThenSortedUnder",
     [](UiTreeCacheTest& t) {
       t.popUp->SetActive(true);
       t.popUpCanvas->SetSortingOrder(-1);
     },
     "Buy"},
    {"CanvasSwitchedOff", [](UiTreeCacheTest& t) { t.hudCanvas->SetEnabled(false); }, ""},
    {"CanvasPutInTheWorld",
     [](UiTreeCacheTest& t) { t.hudCanvas->SetRenderMode(CanvasRenderMode::WorldSpace); }, ""},
    {"CanvasScaled", [](UiTreeCacheTest& t) { t.hudCanvas->SetReferenceHeight(1440.0f); }, ""},
    {"CanvasFittedToItsWidth", [](UiTreeCacheTest& t) { t.hudCanvas->SetReferenceWidth(2560.0f); }, ""},
    {"ScreenResized", [](UiTreeCacheTest&) { Screen::height = 360; }, ""},
    {"UiScaleChanged", [](UiTreeCacheTest&) { Screen::uiScale = 0.5f; }, ""},
    {"MovedUnderAnotherWidget",
     [](UiTreeCacheTest& t) { t.buy->transform()->SetParent(t.sell->transform(), false); }, ""},
    {"MovedUnderTheClosedPopUp",
     [](UiTreeCacheTest& t) { t.buy->transform()->SetParent(t.popUp->transform(), false); }, ""},
    {"WidgetMadeOnTop",
     [](UiTreeCacheTest& t) {
       t.Widget("Badge", t.hud, {230, 110}, {20, 20})->AddComponent<Image>();
     },
     "Badge"},
    {"ImageOnAPlainHolder",
     [](UiTreeCacheTest& t) {
       // No RectTransform: it shares the HUD's rectangle, the whole screen.
       t.Make("Holder", t.hud)->AddComponent<Image>();
     },
     "Holder"},
    {"Destroyed",
     [](UiTreeCacheTest& t) {
       t.scene.Destroy(t.buy);
       t.scene.EndOfFrame();
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Changes, UiTreeCacheChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& param) {
                           return std::string(param.param.name);
                         });

// The list leaves world canvases out; one turned to the screen joins it.
TEST_F(UiTreeCacheTest, AWorldCanvasTurnedToTheScreenTakesTaps) {
  GameObject* bar = Make("Bar");
  auto* canvas = bar->AddComponent<Canvas>();
  canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
  Widget("Fill", bar, {230, 110}, {20, 20})->AddComponent<Image>();
  ASSERT_EQ("Buy", HitAt({230, 110}));
  canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
  canvas->SetReferenceHeight(720.0f);
  canvas->SetSortingOrder(10);
  EXPECT_EQ("Fill", HitAt({230, 110}));
}

// Of canvases with one sorting order the later in the scene is on top,
// whatever the order they were switched on in.
TEST_F(UiTreeCacheTest, CanvasesOfOneSortingOrderStackInSceneOrder) {
  GameObject* holder = Make("Layers");
  Canvas* canvases[2];
  const char* names[] = {"A", "B"};
  for (int i = 0; i < 2; ++i) {
    GameObject* layer = Make(names[i], holder);
    canvases[i] = layer->AddComponent<Canvas>();
    canvases[i]->SetSortingOrder(20);
    Widget(std::string("In") + names[i], layer, {230, 110})->AddComponent<Image>();
  }
  EXPECT_EQ("InB", HitAt({230, 110}));
  canvases[1]->SetEnabled(false);
  EXPECT_EQ("InA", HitAt({230, 110}));
  canvases[0]->SetEnabled(false);
  canvases[1]->SetEnabled(true);
  canvases[0]->SetEnabled(true);  // switched on last, still first in the scene
  EXPECT_EQ("InB", HitAt({230, 110}));
  canvases[1]->transform()->SetSiblingIndex(0);
  EXPECT_EQ("InA", HitAt({230, 110}));
}

TEST_F(UiTreeCacheTest, ReorderedSiblingsSwapWhichIsOnTop) {
  Rect(sell)->SetAnchoredPosition({210, 100});
  ASSERT_EQ("Sell", HitAt({230, 110}));
  sell->transform()->SetSiblingIndex(0);
  EXPECT_EQ("Buy", HitAt({230, 110}));
}

// A plain object of a canvas shares its parent's rectangle seen from its
// own origin: moved, it leaves the widgets anchored in it where they were
// once laid out again.
TEST_F(UiTreeCacheTest, APlainHolderMovedBetweenTapsLeavesItsAnchoredWidgetsInPlace) {
  GameObject* holder = Make("Holder", hud);
  Widget("Badge", holder, {900, 500}, {40, 40})->AddComponent<Image>();
  ASSERT_EQ("Badge", HitAt({900, 500}));
  holder->transform()->SetLocalPosition({-600, -300, 0});
  EXPECT_EQ("Badge", HitAt({900, 500}));
  EXPECT_EQ("", HitAt({300, 200}));
}

// A click that opens a pop-up: the next tap of the same frame, and of the
// next frame, lands on the pop-up, and one after it closes lands beneath.
TEST_F(UiTreeCacheTest, APopUpOpenedByATapTakesTheNextTapOfTheSameFrame) {
  Button* close = Widget("Close", popUp, {200, 100})->AddComponent<Button>();
  buy->GetComponent<Button>()->onClick.Subscribe([this] { popUp->SetActive(true); });
  close->onClick.Subscribe([this] { popUp->SetActive(false); });
  UiInput input;
  std::string clicked;
  const auto tap = [&](Vector2 at) {
    input.Dispatch(scene, PointerEvent{PointerPhase::Down, at, 0});
    input.Dispatch(scene, PointerEvent{PointerPhase::Up, at, 0});
  };
  buy->GetComponent<Button>()->onClick.Subscribe([&] { clicked += "Buy "; });
  close->onClick.Subscribe([&] { clicked += "Close "; });
  tap({200, 100});
  tap({200, 100});  // same frame: the pop-up is open
  loop.Step(0.1f);
  tap({200, 100});  // the next frame: closed again, the HUD's button takes it
  EXPECT_EQ("Buy Close Buy ", clicked);
}

}  // namespace
}  // namespace garrison
