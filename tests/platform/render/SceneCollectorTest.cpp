/*
 * Checks what SceneCollector puts into a RenderList for a scene: shapes with their model matrices,
 * figures posed by their Animator, and the pieces of running effects. The fixture's Collect
 * gathers everything at the current time without a camera; the last test passes a CameraView,
 * which brings in culling and the cheaper far rig. Scene, clock and loop are shared with the
 * fixture, so time moves on when a test runs the loop.
 */
#include "platform/render/SceneCollector.h"

#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneTestSupport.h"
#include "platform/Shape.h"
#include "platform/render/CameraView.h"
#include "platform/render/Figure.h"
#include "platform/render/FigureRig.h"
#include "platform/render/RenderList.h"

namespace garrison {
namespace {

class SceneCollectorTest : public SceneTest {
 protected:
  RenderList Collect() {
    RenderList list;
    SceneCollector::Collect(scene, Time::time, list);
    return list;
  }
};

TEST_F(SceneCollectorTest, ShapesArePlacedByTheirObjectsAndHiddenOnesLeftOut) {
  GameObject* base = Make("Base");
  base->transform()->SetPosition({10, 0, 0});
  base->transform()->SetLocalScale({2, 2, 2});
  GameObject* tower = Make("Tower", base);
  tower->transform()->SetLocalPosition({0, 1, 0});
  auto* shape = tower->AddComponent<Shape>();
  shape->primitive = ShapePrimitive::Cylinder;
  shape->center = {0, 0.5f, 0};
  shape->size = {1, 3, 1};
  // Two separate ways to hide a shape: its object is inactive here, its component is disabled on
  // the next line.
  Make("Hidden", base)->AddComponent<Shape>()->gameObject()->SetActive(false);
  Make("Off", base)->AddComponent<Shape>()->SetEnabled(false);

  const RenderList list = Collect();
  ASSERT_EQ(1u, list.size());
  const glm::mat4& m = list.solid(ShapePrimitive::Cylinder)[0].model;
  // The unit cylinder's top centre: object space (0, 2, 0), world x 10 and y (1 + 2) * 2.
  EXPECT_TRUE(Near({10, 6, 0}, Vector3(m * glm::vec4(0, 0.5f, 0, 1)), 1e-4f));
  // The shape spans 3 about a centre of 0.5, so its foot is at -1 in object space and at (1 - 1) *
  // 2 = 0 in the world.
  EXPECT_TRUE(Near({10, 0, 0}, Vector3(m * glm::vec4(0, -0.5f, 0, 1)), 1e-4f));
}

TEST_F(SceneCollectorTest, FiguresFollowTheirAnimatorAndEffectsShowOnlyWhileRunning) {
  GameObject* soldier = Make("Soldier");
  soldier->AddComponent<Figure>();
  auto* animator = soldier->AddComponent<Animator>();
  GameObject* money = Make("MoneyAnimation", soldier);
  auto* effect = money->AddComponent<ParticleSystem>();
  // Started by hand below, so that the first count holds the figure alone.
  effect->playOnAwake = false;
  effect->loop = false;
  effect->duration = 1.0f;
  scene.FinishLoading();

  const std::size_t figureOnly = Collect().size();
  EXPECT_EQ(static_cast<std::size_t>(FigureRig::kPartCount), figureOnly);

  animator->Play("Crawling");
  RenderList crawling = Collect();
  animator->Play("_IdleStandingWithoutRifle");
  RenderList standing = Collect();
  // A crawling figure's chest lies far lower than a standing one's.
  EXPECT_LT(crawling.figures(ShapePrimitive::Box)[5].model[3].y + 0.5f,
            standing.figures(ShapePrimitive::Box)[5].model[3].y);

  effect->Play();
  // At 0.2 s the effect is within its 1 s run; the next step brings it to 1.2 s, past the end, and
  // without looping its pieces are gone.
  loop.RunFor(0.2);
  EXPECT_GT(Collect().size(), figureOnly);
  loop.RunFor(1.0);
  EXPECT_EQ(figureOnly, Collect().size());
}

TEST_F(SceneCollectorTest, ThroughACameraWhatIsOutOfSightIsLeftOutAndFarFiguresAreCheaper) {
  // A camera at the origin looking along +z, 60 degrees of view, 1280x720.
  const CameraView view(Vector3(0.0f), Quaternion(1, 0, 0, 0), 60.0f, 0.3f, 1000.0f, Vector2(1280, 720));
  struct Case {
    Vector3 at;
    std::size_t parts;
  };
  const Case cases[] = {
      {{0, 0, 10}, FigureRig::kPartCount},      // close: the full rig
      {{0, 0, 400}, FigureRig::kFarPartCount},  // a few pixels tall: the far rig
      {{0, 0, -10}, 0u},                        // behind the camera
      {{200, 0, 10}, 0u},                       // far off to the side
  };
  for (const Case& c : cases) {
    GameObject* soldier = Make("Soldier");
    soldier->AddComponent<Figure>();
    soldier->transform()->SetPosition(c.at);
    RenderList list;
    SceneCollector::Collect(scene, Time::time, list, &view);
    EXPECT_EQ(c.parts, list.size()) << c.at.z;
    // Removed at once, or the next case would count this soldier as well.
    scene.DestroyImmediate(soldier);
  }
}

}  // namespace
}  // namespace garrison
