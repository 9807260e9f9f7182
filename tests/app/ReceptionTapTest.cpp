/*
 * Starts a session on an emptied data folder, turns the camera to one object, projects a spot on
 * it to screen pixels and taps there, so the result depends on the camera's picking and shows as a
 * flag on the pop-up manager. The session has to start before the scene and the camera are asked
 * for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/GameSession.h"
#include "platform/CameraController.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "ui/PopUpManager.h"

namespace garrison {
namespace {

// The reception's red-roofed office takes taps as its canopy does, through
// the camera's picking on the shipped base.
TEST(ReceptionTap, ATapOnTheOfficeOpensTheReceptionPopUp) {
  const auto dataDir = std::filesystem::temp_directory_path() / "garrison-reception-tap";
  std::filesystem::remove_all(dataDir);
  GameOptions options;
  options.dataDir = dataDir.string();
  options.contentDir = GARRISON_TEST_CONTENT_DIR;
  {
    GameSession session(options);
    std::ostringstream err;
    ASSERT_TRUE(session.Start("LevelScene", err)) << err.str();
    FrameLoop loop;
    loop.RunFrames(2);
    Scene* scene = SceneManager::Current();
    GameObject* office = scene->Find("Office");
    ASSERT_NE(office, nullptr);
    CameraController* camera = CameraController::InstanceOrNull();
    ASSERT_NE(camera, nullptr);
    camera->FocusOn(office->transform());
    // The projection below needs the camera's view after these frames, not the one before FocusOn.
    loop.RunFor(3.0);
    const auto onScreen =
        camera->View().WorldToScreenPoint(office->transform()->position() + Vector3(0, 2, 0));
    ASSERT_TRUE(onScreen.has_value());
    camera->Tap({onScreen->x, onScreen->y});
    EXPECT_TRUE(PopUpManager::Instance()->isShowingUpQueneBundle);
  }
  // The session's scope has closed by now, so its folder is no longer in use.
  std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace garrison
