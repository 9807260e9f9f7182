/*
 * Checks the rotation helpers and the parent chain of Transform with small cases that can be
 * worked out by hand. Yaw 90 turns forward (+Z) to +X and right (+X) to -Z, and pitch 90 turns
 * forward down to -Y. Rotations are mostly compared by the vectors they turn, because a quaternion
 * and its negative are the same rotation. The Transform tests set values in world or local space
 * and often read them back in the other.
 */
#include "platform/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/SceneTestSupport.h"

namespace garrison {
namespace {

using TransformTest = SceneTest;

TEST(EulerAngles, ApplyZThenXThenY) {
  // The cases with two angles fix the order: for {0, 90, 90}, Z first takes right to +Y, where Y
  // leaves it; Y first would end at -Z.
  const struct {
    Vector3 degrees;
    Vector3 forward;
    Vector3 right;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},    {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -90, 0}, {-1, 0, 0}, {0, 0, 1}}, {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},
      {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},   {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}},
      {{90, 0, 90}, {0, -1, 0}, {0, 0, 1}}, {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& test : cases) {
    const Quaternion q = math::Euler(test.degrees);
    EXPECT_TRUE(Near(test.forward, q * math::kForward))
        << test.degrees.x << " " << test.degrees.y << " " << test.degrees.z;
    EXPECT_TRUE(Near(test.right, q * math::kRight))
        << test.degrees.x << " " << test.degrees.y << " " << test.degrees.z;
  }
}

TEST(EulerAngles, ReadBackInZeroTo360) {
  // Angles come back wrapped: -10 as 350, 450 as 90. At pitch 90 and 270, yaw and roll turn about
  // the same axis and cannot be told apart; those cases set roll 0 and expect the whole turn in
  // yaw.
  const struct {
    Vector3 set;
    Vector3 read;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}}, {{0, 450, 0}, {0, 90, 0}},
      {{0, -90, 0}, {0, 270, 0}},   {{-30, 0, -90}, {330, 0, 270}},     {{45, 200, 10}, {45, 200, 10}},
      {{90, 30, 0}, {90, 30, 0}},   {{-90, 300, 0}, {270, 300, 0}},
  };
  for (const auto& test : cases) {
    const Vector3 read = math::EulerAngles(math::Euler(test.set));
    EXPECT_TRUE(Near(test.read, read, 0.05f)) << test.set.x << " " << test.set.y << " " << test.set.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(read[i], 0.0f);
      // Strictly below: a tiny negative angle plus 360 rounds to exactly 360 in a float.
      EXPECT_LT(read[i], 360.0f);
    }
  }
}

// The flat form must be the general one, on every side of the circle and
// at the seams of its two half-angle branches (straight ahead, straight back).
TEST(LookRotation, FlatHeadingMatchesTheGeneralForm) {
  for (int degrees = -180; degrees <= 180; degrees += 15) {
    const float yaw = glm::radians(static_cast<float>(degrees));
    // Yaw is counted from +Z towards +X, so 90 degrees gives (1, 0, 0).
    const Vector3 heading(std::sin(yaw), 0.0f, std::cos(yaw));
    const Quaternion flat = math::FlatLookRotation(heading);
    // The absolute value lets a quaternion and its negative pass as equal.
    EXPECT_NEAR(std::abs(glm::dot(flat, math::LookRotation(heading))), 1.0f, 1e-5f) << degrees;
    EXPECT_NEAR(glm::length(flat), 1.0f, 1e-6f) << degrees;
    EXPECT_TRUE(Near(heading, flat * math::kForward)) << degrees;
    EXPECT_TRUE(Near(math::kUp, flat * math::kUp)) << degrees;
  }
}

// grand (0,0,10), yaw 90, scale 2 ── parent local (0,0,1), yaw 90, scale 0.5 ── child local (0,0,2)
TEST_F(TransformTest, WorldPlacementFollowsRotatedAndScaledParents) {
  Transform* grand = Make("grand")->transform();
  Transform* parent = Make("parent", grand->gameObject())->transform();
  Transform* child = Make("child", parent->gameObject())->transform();
  grand->SetPosition({0, 0, 10});
  grand->SetEulerAngles({0, 90, 0});
  grand->SetLocalScale(Vector3(2));
  parent->SetLocalPosition({0, 0, 1});
  parent->SetLocalEulerAngles({0, 90, 0});
  parent->SetLocalScale(Vector3(0.5f));
  child->SetLocalPosition({0, 0, 2});

  // The parent's local (0, 0, 1) is doubled, turned to (2, 0, 0) and moved to (2, 0, 10). Its
  // world yaw is then 180 and its scale 2 * 0.5 = 1, so the child's (0, 0, 2) becomes (0, 0, -2)
  // and lands on (2, 0, 8).
  EXPECT_TRUE(Near({2, 0, 10}, parent->position()));
  EXPECT_TRUE(Near({2, 0, 8}, child->position()));
  EXPECT_TRUE(Near({0, 0, -1}, child->forward()));
  EXPECT_TRUE(Near({-1, 0, 0}, child->right()));
  EXPECT_TRUE(Near(Vector3(1), child->lossyScale()));
  EXPECT_TRUE(Near({0, 180, 0}, child->eulerAngles(), 0.01f));

  child->SetPosition({-3, 1, 4});
  EXPECT_TRUE(Near({-3, 1, 4}, child->position()));
  EXPECT_TRUE(Near({-3, 1, 4}, child->TransformPoint(child->InverseTransformPoint({-3, 1, 4}))));
  child->SetRotation(math::Identity());
  EXPECT_TRUE(Near({0, 0, 1}, child->forward()));
  // The parent's world yaw is 180, so the child needs another 180 locally to face +Z in the world.
  EXPECT_TRUE(Near({0, 180, 0}, child->localEulerAngles(), 0.01f));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpLeaningToWorldUp) {
  Transform* mount = Make("mount")->transform();
  // Under a tilted mount, a world rotation stored as a local one would point the eye the wrong
  // way.
  mount->SetEulerAngles({20, 45, 30});
  Transform* eye = Make("eye", mount->gameObject())->transform();
  eye->SetPosition({1, 2, 3});
  const Vector3 targets[] = {{1, 2, 8}, {6, 2, 3}, {-2, 6, 3}, {1, 2, -5}, {4, -1, 7}, {1, 9, 3}, {1, -9, 3}};
  for (const Vector3& target : targets) {
    eye->LookAt(target);
    const Vector3 toward = glm::normalize(target - eye->position());
    EXPECT_TRUE(Near(toward, eye->forward())) << target.x << " " << target.y << " " << target.z;
    // Straight up or down, world up is parallel to the view and says nothing about roll, so the
    // two vertical targets check the direction only.
    if (std::abs(toward.y) < 0.99f) {
      EXPECT_NEAR(eye->right().y, 0.0f, 1e-4f) << "no roll";
      EXPECT_GT(eye->up().y, 0.0f) << "upright";
    }
  }

  const Quaternion before = eye->rotation();
  eye->LookAt(eye->position());
  EXPECT_TRUE(Near(before * math::kForward, eye->forward())) << "looking at itself changes nothing";
}

TEST_F(TransformTest, RotateTurnsAboutTheObjectsOwnAxes) {
  Transform* t = Make("turret")->transform();
  t->SetEulerAngles({0, 90, 0});
  t->Rotate({90, 0, 0});  // pitch about its own right axis, which now points along -Z
  // A pitch about the world's X axis would have left forward at +X.
  EXPECT_TRUE(Near({0, -1, 0}, t->forward()));
  EXPECT_TRUE(Near({0, 0, -1}, t->right()));
  t->Rotate({-90, 0, 0});
  t->Rotate({0, 90, 0});
  EXPECT_TRUE(Near({0, 0, -1}, t->forward()));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
  Transform* base = Make("base")->transform();
  base->SetPosition({5, 0, 0});
  base->SetEulerAngles({0, 90, 0});
  base->SetLocalScale(Vector3(2));

  Transform* kept = Make("kept")->transform();
  Transform* local = Make("local")->transform();
  for (Transform* t : {kept, local}) {
    t->SetPosition({1, 2, 3});
    t->SetEulerAngles({0, 30, 0});
  }
  const Vector3 forward = kept->forward();

  kept->SetParent(base);
  EXPECT_TRUE(Near({1, 2, 3}, kept->position()));
  EXPECT_TRUE(Near(forward, kept->forward()));
  EXPECT_TRUE(Near(Vector3(1), kept->lossyScale()));
  // The base is scaled by 2, so keeping the world scale at 1 takes a local scale of 0.5.
  EXPECT_TRUE(Near(Vector3(0.5f), kept->localScale()));

  local->SetParent(base, false);
  EXPECT_TRUE(Near({1, 2, 3}, local->localPosition()));
  // (1, 2, 3) doubled is (2, 4, 6); yaw 90 turns it to (6, 4, -2), and the base's (5, 0, 0) makes
  // (11, 4, -2). Forward is at yaw 90 + 30 = 120.
  EXPECT_TRUE(Near({11, 4, -2}, local->position()));
  EXPECT_TRUE(Near({0.866025f, 0, -0.5f}, local->forward()));
  EXPECT_TRUE(Near(Vector3(2), local->lossyScale()));
  ASSERT_EQ(base->childCount(), 2);
  EXPECT_EQ(base->GetChild(1), local);

  local->SetParent(nullptr);
  EXPECT_EQ(base->childCount(), 1);
  EXPECT_TRUE(Near({11, 4, -2}, local->position()));
  EXPECT_TRUE(Near(Vector3(2), local->localScale()));
}

TEST_F(TransformTest, ReparentingNeverMakesACycle) {
  Transform* a = Make("a")->transform();
  Transform* b = Make("b", a->gameObject())->transform();
  Transform* c = Make("c", b->gameObject())->transform();
  // c is already below a, and the next two calls name the object itself; each leaves the old
  // parent in place.
  a->SetParent(c);
  a->SetParent(a);
  b->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(c->parent(), b);

  Transform* d = Make("d", a->gameObject())->transform();
  c->SetParent(a);
  ASSERT_EQ(a->childCount(), 3);
  EXPECT_EQ(a->GetChild(2), c) << "a moved child goes last";
  EXPECT_EQ(a->GetChild(1), d);
  EXPECT_EQ(b->childCount(), 0);
  EXPECT_TRUE(c->IsChildOf(a));
  EXPECT_FALSE(a->IsChildOf(c));
}

}  // namespace
}  // namespace garrison
