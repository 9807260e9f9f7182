/*
 * Drives the camera controller with made-up pointer events and checks what taps pick, how drags
 * and zooms move the view, and how it settles or glides afterwards. Pointer events and Pick act at
 * once, without a frame; settling needs LateUpdate calls and focusing needs the frame loop. Taps
 * arrive through the selection event and collect in a list, while other tests call Pick directly.
 * Most expectations compare the ground point, or the pixel where a world point shows, before and
 * after a gesture.
 */
#include "platform/CameraController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/SceneTestSupport.h"
#include "platform/Time.h"
#include "platform/ui/Screen.h"

namespace garrison {
namespace {

// A camera 30 m up looking straight down at the origin of a 1280 x 720
// screen, so the middle of the screen is the ground point, and a list of
// what taps reported.
class CameraControllerTest : public SceneTest {
 protected:
  // The screen values are static, so they are set anew for each test. The bounds are pairs of
  // world x and z. A pitch of 90 degrees turns the view straight down, which makes the height of
  // 30 the distance to the ground as well.
  CameraControllerTest() {
    Screen::width = 1280;
    Screen::height = 720;
    Screen::dpiScale = 1.0f;
    GameObject* object = Make("Main Camera");
    object->transform()->SetPosition({0, 30, 0});
    object->transform()->SetEulerAngles({90, 0, 0});
    camera = object->AddComponent<CameraController>();
    camera->minDistance = 10.0f;
    camera->maxDistance = 60.0f;
    camera->boundsMin = {-50, -50};
    camera->boundsMax = {50, 50};
    scene.FinishLoading();
    camera->onPickableTransformSelected.Subscribe(
        [this](const CameraController::PickHit& hit) { hits.push_back(hit); });
  }

  // The box is centred on the position: at y 5 with a height of 2 it spans 4 to 6.
  GameObject* Building(const char* name, Vector3 at, Vector3 size, int layer = 13) {
    GameObject* object = Make(name);
    object->transform()->SetPosition(at);
    object->layer = layer;
    object->AddComponent<Collider>()->size = size;
    return object;
  }
  // Goes straight to the controller, so a gesture needs no frames between its phases.
  void Press(PointerPhase phase, Vector2 at, int pointer = 0) { camera->HandlePointer({phase, at, pointer}); }
  // Where a world point shows on the screen.
  Vector2 OnScreen(Vector3 world) const { return Vector2(*camera->View().WorldToScreenPoint(world)); }

  CameraController* camera;
  std::vector<CameraController::PickHit> hits;
  const Vector2 centre{640, 360};
};

// Both boxes lie under the centre pixel. Low ends at 2 m and the roof at 6 m, so the ray from
// above meets the roof first, although Low was created earlier.
TEST_F(CameraControllerTest, ATapReportsTheNearestColliderWithItsLayerAndTag) {
  Building("Low", {0, 1, 0}, {4, 2, 4});
  GameObject* roof = Building("Roof", {0, 5, 0}, {2, 2, 2}, 0);
  roof->tag = "Bonus";
  Press(PointerPhase::Down, centre);
  Press(PointerPhase::Up, centre);
  ASSERT_EQ(1u, hits.size());
  EXPECT_EQ(roof, hits[0].gameObject);
  EXPECT_EQ(0, hits[0].layer);
  EXPECT_EQ("Bonus", hits[0].tag);
  EXPECT_NEAR(24.0f, hits[0].distance, 1e-3f);  // the roof's top at 6 m, seen from 30 m
  EXPECT_TRUE(Near(Vector3(0, 6, 0), hits[0].point, 1e-3f));
}

// Both boxes above Low would be met first, so the pick reaches Low only if the mask drops layer 2
// and the inactive object is passed over.
TEST_F(CameraControllerTest, PickingSkipsMaskedLayersAndHiddenObjects) {
  Building("Low", {0, 1, 0}, {4, 2, 4});
  Building("Roof", {0, 5, 0}, {2, 2, 2}, 2);
  GameObject* hidden = Building("Hidden", {0, 10, 0}, {2, 2, 2});
  hidden->SetActive(false);
  camera->pickLayerMask = ~(1 << 2);
  const auto hit = camera->Pick(centre);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ("Low", hit->gameObject->name);
  EXPECT_FALSE(camera->Pick({10, 10}).has_value());  // ground only there
}

// The pixel under which a ground point was grabbed is worked out first; after the drag the same
// ground point has to show at the pixel where the pointer ended.
TEST_F(CameraControllerTest, ADragPansTheGroundUnderThePointerAndIsNoTap) {
  Building("Low", {0, 1, 0}, {4, 2, 4});
  const Vector3 grabbed{5, 0, 3};
  const Vector2 from = OnScreen(grabbed);
  const Vector2 to = from + Vector2(-200, 120);
  Press(PointerPhase::Down, from);
  Press(PointerPhase::Move, from + Vector2(-100, 60));
  Press(PointerPhase::Move, to);
  Press(PointerPhase::Up, to);
  EXPECT_TRUE(hits.empty());
  EXPECT_TRUE(Near(Vector3(to, 0), Vector3(OnScreen(grabbed), 0), 0.05f));
}

// The offset of (4, 3) is 5 pixels long at a dpi scale of 1, which still counts as a tap.
TEST_F(CameraControllerTest, AWobbleWithinTheThresholdIsStillATap) {
  Building("Low", {0, 1, 0}, {4, 2, 4});
  Press(PointerPhase::Down, centre);
  Press(PointerPhase::Move, centre + Vector2(4, 3));
  Press(PointerPhase::Up, centre + Vector2(4, 3));
  EXPECT_EQ(1u, hits.size());
}

TEST_F(CameraControllerTest, PanAndZoomStayWithinBounds) {
  // Far more steps than the range needs, so the distance ends exactly on the limit: 10 here and 60
  // after zooming out.
  for (int i = 0; i < 50; ++i)
    camera->Zoom(1.0f, centre);
  EXPECT_FLOAT_EQ(10.0f, camera->distance());
  for (int i = 0; i < 50; ++i)
    camera->Zoom(-1.0f, centre);
  EXPECT_FLOAT_EQ(60.0f, camera->distance());
  // Dragging to the left moves the ground point towards +x. Each pass pulls 1100 pixels, and
  // repeating it brings the point to the bound at 50.
  for (int i = 0; i < 20; ++i) {
    Press(PointerPhase::Down, {1200, 360});
    Press(PointerPhase::Move, {100, 360});
    Press(PointerPhase::Up, {100, 360});
  }
  EXPECT_FLOAT_EQ(50.0f, camera->groundPoint().x);
  // Looking straight down at ground height 0, the camera's height equals its distance, so panning
  // must not have changed the zoom.
  EXPECT_NEAR(60.0f, camera->transform()->position().y, 1e-3f);
}

// Dragging far in each direction stretches past the bounds by no more than
// the soft edge, so the middle of the screen stays over the base, and the
// camera settles back inside once the finger lifts.
TEST_F(CameraControllerTest, AFarDragStretchesPastTheEdgeAndSettlesBack) {
  camera->softEdge = 8.0f;
  const Vector2 drags[] = {{-600, 0}, {600, 0}, {0, -340}, {0, 340}};
  for (const Vector2 drag : drags) {
    for (int i = 0; i < 20; ++i) {
      Press(PointerPhase::Down, centre);
      Press(PointerPhase::Move, centre + drag);
      const Vector3 at = camera->groundPoint();
      // 58 is the bound of 50 plus the soft edge of 8. The larger of the two axes is taken, so one
      // check serves all four directions.
      ASSERT_LE(std::max(std::abs(at.x), std::abs(at.z)), 58.0f) << drag.x << "," << drag.y;
      // The last pass keeps the finger down, so that the stretch can be measured before the
      // release lets the camera settle.
      if (i + 1 < 20) Press(PointerPhase::Up, centre + drag);
    }
    EXPECT_GT(std::max(std::abs(camera->groundPoint().x), std::abs(camera->groundPoint().z)), 50.5f)
        << "a drag gives past the edge " << drag.x << "," << drag.y;
    Press(PointerPhase::Up, centre + drag);
    // No frame loop runs here, so the frame time is set by hand: 30 updates of 0.1 s give the
    // camera 3 s to settle.
    Time::unscaledDeltaTime = 0.1f;
    for (int i = 0; i < 30; ++i)
      camera->LateUpdate();
    const Vector3 at = camera->groundPoint();
    EXPECT_LE(std::max(std::abs(at.x), std::abs(at.z)), 50.0f) << drag.x << "," << drag.y;
  }
}

// Pulled back, the camera sees far round its ground point: the bounds draw
// in so that the base still fills most of the view, and a drag released
// there settles back the same way.
TEST_F(CameraControllerTest, TheFartherBackTheNearerTheMiddleTheGroundPointStays) {
  // The margin shortens the reach by half the distance: 50 - 0.5 * 60 = 20 when far out, and 50 -
  // 0.5 * 10 = 45 when close.
  camera->viewMargin = 0.5f;
  camera->softEdge = 8.0f;
  // The outward zoom comes first. Either amount is larger than the whole range of 10 to 60, so the
  // limits decide where it stops.
  for (const float steps : {-20.0f, 20.0f}) {  // all the way out (60 m), then in (10 m)
    camera->Zoom(steps, centre);
    for (int i = 0; i < 20; ++i) {
      Press(PointerPhase::Down, centre);
      // A diagonal drag pushes both axes at once; the check below takes whichever lies farther
      // out.
      Press(PointerPhase::Move, centre + Vector2(600, 300));
      Press(PointerPhase::Up, centre + Vector2(600, 300));
    }
    Time::unscaledDeltaTime = 0.1f;
    for (int i = 0; i < 30; ++i)
      camera->LateUpdate();
    const float reach = 50.0f - 0.5f * camera->distance();
    const Vector3 at = camera->groundPoint();
    EXPECT_NEAR(reach, std::max(std::abs(at.x), std::abs(at.z)), 0.05f) << camera->distance();
  }
}

// A positive step moves closer. The pixel is taken before the zoom, and the same ground point must
// still show there, off centre as it is.
TEST_F(CameraControllerTest, ZoomingKeepsTheGroundUnderThePointer) {
  const Vector3 ground{8, 0, 5};
  const Vector2 at = OnScreen(ground);
  camera->Zoom(3.0f, at);
  EXPECT_LT(camera->distance(), 30.0f);
  EXPECT_TRUE(Near(Vector3(at, 0), Vector3(OnScreen(ground), 0), 0.05f));
}

TEST_F(CameraControllerTest, FocusOnGlidesToCentreTheObject) {
  GameObject* area = Building("Area", {20, 0, -10}, {4, 2, 4});
  camera->FocusOn(area->transform());
  // One frame must not bring the camera there: x has to be short of 19 on its way to 20. The 3 s
  // that follow are enough to finish the glide.
  loop.RunFrames(1);
  EXPECT_LT(camera->groundPoint().x, 19.0f);  // on its way, not there at once
  loop.RunFor(3.0);
  EXPECT_FALSE(camera->isFocusing());
  EXPECT_TRUE(Near(Vector3(20, 0, -10), camera->groundPoint(), 1e-3f));
  EXPECT_TRUE(Near(Vector3(centre, 0), Vector3(OnScreen({20, 0, -10}), 0), 0.05f));
}

// The steps build on one another, so their order matters: each changes the scene left by the one
// before, and the pick must follow without any frame in between.
TEST_F(CameraControllerTest, TapsSeeCollidersThatMovedCameOrWentSinceTheLastTap) {
  GameObject* low = Building("Low", {0, 1, 0}, {4, 2, 4});
  // Captured by reference, so the later steps see the roof that the fourth one builds.
  GameObject* roof = nullptr;
  const struct {
    const char* change;
    std::function<void()> apply;
    const char* picked;  // "" for nothing
  } steps[] = {
      {"as placed", [] {}, "Low"},
      {"moved away",
       [&] {
         low->transform()->SetPosition({30, 1, 0});
       },
       ""},
      {"moved back",
       [&] {
         low->transform()->SetPosition({0, 1, 0});
       },
       "Low"},
      {"a roof built above",
       [&] {
         roof = Building("Roof", {0, 5, 0}, {2, 2, 2});
       },
       "Roof"},
      {"the roof hidden", [&] { roof->SetActive(false); }, "Low"},
      {"the roof shown", [&] { roof->SetActive(true); }, "Roof"},
      {"the roof's collider off", [&] { roof->GetComponent<Collider>()->SetEnabled(false); }, "Low"},
      {"the roof's collider on", [&] { roof->GetComponent<Collider>()->SetEnabled(true); }, "Roof"},
      {"the roof scaled flat",
       [&] {
         roof->transform()->SetLocalScale({1, 0, 1});
       },
       "Low"},
      {"the roof torn down",
       [&] {
         // The scale is put back first, so that only the destruction can explain why the roof is
         // no longer hit. Destroy takes effect at the end of the frame, which is therefore run by
         // hand.
         roof->transform()->SetLocalScale({1, 1, 1});
         scene.Destroy(roof);
         scene.EndOfFrame();
       },
       "Low"},
  };
  for (const auto& step : steps) {
    step.apply();
    const auto hit = camera->Pick(centre);
    EXPECT_EQ(step.picked, hit ? hit->gameObject->name : "") << step.change;
  }
}

// All the boxes share one place and size, so distance cannot decide. Moving Right to sibling index
// 0 turns the result round, which shows that the current hierarchy order counts and not the order
// of creation.
TEST_F(CameraControllerTest, OfCollidersAtTheSameDistanceTheFirstInTheSceneWins) {
  GameObject* row = Make("Row");
  const auto crate = [&](const char* name) {
    GameObject* object = Make(name, row);
    object->layer = 13;
    object->AddComponent<Collider>()->size = {2, 2, 2};
    return object;
  };
  crate("Left");
  GameObject* right = crate("Right");
  EXPECT_EQ("Left", camera->Pick(centre)->gameObject->name);
  right->transform()->SetSiblingIndex(0);
  EXPECT_EQ("Right", camera->Pick(centre)->gameObject->name);
  // Two on one object: the one added first.
  auto* second = right->AddComponent<Collider>();
  second->size = {2, 2, 2};
  // GetComponent returns the first collider on the object, not the one just added.
  EXPECT_EQ(right->GetComponent<Collider>(), camera->Pick(centre)->collider);
}

// The list of enabled colliders has to leave out children of an inactive parent and take in all 50
// once the parent is switched on.
TEST_F(CameraControllerTest, APoolOfInactiveObjectsIsNotAmongTheCollidersATapLooksAt) {
  GameObject* pool = Make("Pool");
  pool->SetActive(false);
  for (int i = 0; i < 50; ++i)
    Make("Soldier", pool)->AddComponent<Collider>();
  for (const Collider* collider : Collider::Enabled())
    EXPECT_NE(pool, collider->transform()->parent()->gameObject());
  pool->SetActive(true);
  EXPECT_EQ(50, std::count_if(Collider::Enabled().begin(), Collider::Enabled().end(), [&](const Collider* c) {
              return c->transform()->parent() == pool->transform();
            }));
}

}  // namespace
}  // namespace garrison
