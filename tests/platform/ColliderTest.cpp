#include "platform/Collider.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/Scene.h"

namespace garrison {
namespace {

// A collider placed, turned and scaled: its box covers x 6..14, y 1..3, z -1..1.
class ColliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* parent = scene.CreateGameObject("Holder");
    parent->transform()->SetLocalScale(Vector3(2.0f));
    GameObject* object = scene.CreateGameObject("Building", parent->transform());
    object->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    object->transform()->SetLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    collider = object->AddComponent<Collider>();
    collider->center = Vector3(0.0f, 1.0f, 0.0f);
    collider->size = Vector3(1.0f, 1.0f, 4.0f);
  }
  Scene scene;
  Collider* collider = nullptr;
};

TEST_F(ColliderTest, HitsTheTurnedAndScaledBoxAtItsWorldDistance) {
  struct Case {
    Vector3 origin, direction;
    std::optional<float> distance;
  };
  const Case cases[] = {
      {{0, 2, 0}, {1, 0, 0}, 6.0f},             // along the long axis
      {{0, 2, 0}, {3, 0, 0}, 6.0f},             // the direction's length does not matter
      {{10, 10, 0}, {0, -1, 0}, 7.0f},          // from above
      {{10, 2, 5}, {0, 0, -1}, 4.0f},           // across the short axis
      {{10, 2, 0}, {0, 1, 0}, 0.0f},            // starting inside
      {{0, 0.5f, 0}, {1, 0, 0}, std::nullopt},  // passes under
      {{0, 2, 0}, {-1, 0, 0}, std::nullopt},    // points away
      {{0, 2, 0}, {0, 0, 0}, std::nullopt},     // no direction
  };
  for (const Case& c : cases) {
    const std::optional<float> hit = collider->Raycast(c.origin, c.direction);
    ASSERT_EQ(hit.has_value(), c.distance.has_value())
        << c.origin.x << "," << c.origin.y << "," << c.origin.z;
    if (hit) {
      EXPECT_NEAR(*hit, *c.distance, 1e-4f);
    }
  }
}

TEST_F(ColliderTest, AnObjectScaledFlatCannotBeHit) {
  collider->transform()->SetLocalScale(Vector3(1.0f, 0.0f, 1.0f));
  EXPECT_FALSE(collider->Raycast(Vector3(10, 10, 0), Vector3(0, -1, 0)));
}

}  // namespace
}  // namespace garrison
