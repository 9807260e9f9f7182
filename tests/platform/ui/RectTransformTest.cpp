#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/SceneTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace garrison {
namespace {

// A screen-space canvas on a 1280 x 720 screen, and one widget in it.
class RectTransformTest : public SceneTest {
 protected:
  RectTransformTest() {
    Screen::width = 1280;
    Screen::height = 720;
    canvasObject = Make("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    widgetObject = Make("Widget", canvasObject);
    widget = widgetObject->AddComponent<RectTransform>();
  }
  ~RectTransformTest() override {
    Screen::width = 1280;
    Screen::height = 720;
    Screen::uiScale = 1.0f;
  }

  // The widget's corners in screen pixels.
  Vector2 ScreenMin() const {
    return Vector2(widgetObject->transform()->TransformPoint(Vector3(widget->rect().min, 0)));
  }
  Vector2 ScreenMax() const {
    return Vector2(widgetObject->transform()->TransformPoint(Vector3(widget->rect().max(), 0)));
  }

  GameObject* canvasObject;
  Canvas* canvas;
  GameObject* widgetObject;
  RectTransform* widget;
};

TEST_F(RectTransformTest, AnchorsPlaceAndStretchInScreenPixels) {
  const struct {
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vector2 min, max;  // screen pixels, origin bottom-left
  } cases[] = {
      // centred, fixed size
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335}, {690, 385}},
      // top-right corner, pivot at the widget's top-right, 10 px in
      {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 40}, {1070, 670}, {1270, 710}},
      // bottom-left corner
      {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {64, 64}, {20, 30}, {84, 94}},
      // full screen less a 10 px margin
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10}, {1270, 710}},
      // a strip along the top, 60 px tall
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {0, 660}, {1280, 720}},
  };
  for (const auto& c : cases) {
    widget->SetAnchorMin(c.anchorMin);
    widget->SetAnchorMax(c.anchorMax);
    widget->SetPivot(c.pivot);
    widget->SetAnchoredPosition(c.anchored);
    widget->SetSizeDelta(c.sizeDelta);
    canvas->Layout();
    EXPECT_TRUE(Near(Vector3(c.min, 0), Vector3(ScreenMin(), 0), 1e-3f)) << c.min.x << "," << c.min.y;
    EXPECT_TRUE(Near(Vector3(c.max, 0), Vector3(ScreenMax(), 0), 1e-3f)) << c.max.x << "," << c.max.y;
  }
}

TEST_F(RectTransformTest, ScreenResizeKeepsAnchoredWidgetsInTheirCorner) {
  widget->SetAnchorMin(Vector2(1, 1));
  widget->SetAnchorMax(Vector2(1, 1));
  widget->SetPivot(Vector2(1, 1));
  widget->SetAnchoredPosition(Vector2(-10, -10));
  widget->SetSizeDelta(Vector2(200, 40));
  canvas->Layout();
  Screen::width = 1920;
  Screen::height = 1080;
  canvas->Layout();
  EXPECT_TRUE(Near(Vector3(1910, 1070, 0), Vector3(ScreenMax(), 0), 1e-3f));
}

TEST_F(RectTransformTest, MovingTheTransformIsKeptByTheNextLayout) {
  canvas->Layout();
  // A pop-up slides by screen position, half a screen above the top edge.
  widgetObject->transform()->SetPosition(Vector3(640, 1080, 0));
  canvas->Layout();
  EXPECT_TRUE(Near(Vector3(640, 1080, 0), widgetObject->transform()->position(), 1e-3f));
  EXPECT_TRUE(Near(Vector3(0, 720, 0), Vector3(widget->anchoredPosition(), 0), 1e-3f));
}

// The player's size holds while the reference rectangle fits the window at
// it, and is cut back to the fit where it does not.
TEST_F(RectTransformTest, ThePlayersSizeScalesTheLayoutUpToTheWindowsFit) {
  const struct {
    float uiScale, referenceHeight, referenceWidth, scale;
  } cases[] = {
      {2.0f, 360.0f, 0.0f, 2.0f},         // the reference fits twice
      {2.0f, 720.0f, 0.0f, 1.0f},         // the window's fit
      {1.5f, 360.0f, 960.0f, 1.333333f},  // the width is the tighter one
      {0.75f, 720.0f, 960.0f, 0.75f},
  };
  for (const auto& c : cases) {
    Screen::uiScale = c.uiScale;
    canvas->SetReferenceHeight(c.referenceHeight);
    canvas->SetReferenceWidth(c.referenceWidth);
    canvas->Layout();
    EXPECT_NEAR(c.scale, canvas->scaleFactor(), 1e-4f)
        << c.uiScale << " in " << c.referenceWidth << " x " << c.referenceHeight;
  }
  Screen::uiScale = 2.0f;
  canvas->SetReferenceHeight(360.0f);
  canvas->SetReferenceWidth(0.0f);
  widget->SetSizeDelta(Vector2(100, 50));
  canvas->Layout();
  EXPECT_TRUE(Near(Vector3(540, 310, 0), Vector3(ScreenMin(), 0), 1e-3f));
  EXPECT_TRUE(Near(Vector3(740, 410, 0), Vector3(ScreenMax(), 0), 1e-3f));
}

TEST_F(RectTransformTest, PlainObjectsPassTheirParentsRectangleOn) {
  widget->SetAnchorMin(Vector2(0, 0));
  widget->SetAnchorMax(Vector2(1, 1));
  widget->SetSizeDelta(Vector2(0, 0));
  GameObject* group = Make("Group", canvasObject);  // no RectTransform
  auto* inner = Make("Inner", group)->AddComponent<RectTransform>();
  inner->SetAnchorMin(Vector2(0, 0));
  inner->SetAnchorMax(Vector2(0, 0));
  inner->SetPivot(Vector2(0, 0));
  inner->SetSizeDelta(Vector2(10, 10));
  canvas->Layout();
  EXPECT_TRUE(Near(Vector3(0, 0, 0), inner->transform()->position(), 1e-3f));
}

}  // namespace
}  // namespace garrison
