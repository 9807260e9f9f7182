/*
 * Checks which camera counts as the main one and which way a camera faces. The lookup goes by tag,
 * enabled state and active object, and gives null when no camera qualifies.
 */
#include "platform/Camera.h"

#include <gtest/gtest.h>

#include "platform/SceneTestSupport.h"

namespace garrison {
namespace {

class CameraTest : public SceneTest {
 protected:
  Camera* MakeCamera(const char* name, bool tagged) {
    GameObject* object = Make(name);
    if (tagged) object->tag = Camera::kMainCameraTag;
    return object->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledActiveOneTaggedSo) {
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera("Minimap", false);
  Camera* first = MakeCamera("Main", true);
  Camera* second = MakeCamera("Spare", true);
  EXPECT_EQ(Camera::main(), first);
  // Disabling the component and deactivating the object each take a camera out of the lookup,
  // which then moves on to the next.
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ItsForwardIsItsObjectsForwardAxis) {
  Camera* camera = MakeCamera("Main", true);
  camera->transform()->SetEulerAngles({90, 0, 0});
  EXPECT_TRUE(Near({0, -1, 0}, camera->forward()));
}

}  // namespace
}  // namespace garrison
