#include <gtest/gtest.h>

#include <sstream>

#include "app/GameSession.h"
#include "platform/CameraController.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/PrefsTestSupport.h"
#include "platform/SceneManager.h"
#include "platform/ui/Screen.h"
#include "ui/PopUpManager.h"
#include "world/Spawner.h"

namespace garrison {
namespace {

// A tap goes the player's way: through the camera's picking to the tap
// router and on to the tapped building, here on the shipped base.
TEST(TowerTap, ATapOnTheAirportTowerOpensItsPopUp) {
  const TempDir dataDir;
  GameOptions options;
  options.dataDir = dataDir.Path().string();
  options.contentDir = GARRISON_TEST_CONTENT_DIR;
  {
    GameSession session(options);
    std::ostringstream err;
    ASSERT_TRUE(session.Start("LevelScene", err)) << err.str();
    FrameLoop loop;
    loop.RunFrames(2);

    Scene* scene = SceneManager::Current();
    GameObject* tower = scene->Find("Airport Tower");
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(tower->GetComponent<Spawner>(), nullptr);
    CameraController* camera = CameraController::InstanceOrNull();
    ASSERT_NE(camera, nullptr);

    camera->FocusOn(tower->transform());
    loop.RunFor(3.0);
    // Aim a little above the foot of the tower, at its body.
    const auto onScreen =
        camera->View().WorldToScreenPoint(tower->transform()->position() + Vector3(0, 5, 0));
    ASSERT_TRUE(onScreen.has_value());

    camera->Tap({onScreen->x, onScreen->y});
    EXPECT_TRUE(PopUpManager::Instance()->isShowingUpSpawner);
  }
}

}  // namespace
}  // namespace garrison
