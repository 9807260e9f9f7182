#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "platform/CameraController.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/PrefsTestSupport.h"
#include "platform/SceneManager.h"
#include "platform/ui/Screen.h"
#include "ui/PopUpManager.h"

namespace garrison {
namespace {

struct BuildingTap {
  const char* object;  // what the player taps
  float aimHeight;     // metres above its foot: at its body, not the ground
  bool PopUpManager::*shown;
};

void PrintTo(const BuildingTap& tap, std::ostream* out) {
  *out << tap.object;
}

std::string BuildingName(const ::testing::TestParamInfo<BuildingTap>& tap) {
  std::string name = tap.param.object;
  std::erase(name, ' ');
  return name;
}

class BuildingTapTest : public ::testing::TestWithParam<BuildingTap> {};

// A tap goes the player's way: through the camera's picking to the tap
// router and on to the tapped building, here on the shipped base. The
// reception's red-roofed office takes taps as its canopy does.
TEST_P(BuildingTapTest, ATapOnTheBuildingOpensItsPopUp) {
  const BuildingTap& tap = GetParam();
  const TempDir dataDir;
  GameOptions options;
  options.dataDir = dataDir.Path().string();
  options.contentDir = GARRISON_TEST_CONTENT_DIR;
  GameSession session(options);
  std::ostringstream err;
  ASSERT_TRUE(session.Start("LevelScene", err)) << err.str();
  FrameLoop loop;
  loop.RunFrames(2);

  GameObject* building = SceneManager::Current()->Find(tap.object);
  ASSERT_NE(building, nullptr);
  CameraController* camera = CameraController::InstanceOrNull();
  ASSERT_NE(camera, nullptr);
  camera->FocusOn(building->transform());
  loop.RunFor(3.0);
  const auto onScreen =
      camera->View().WorldToScreenPoint(building->transform()->position() + Vector3(0, tap.aimHeight, 0));
  ASSERT_TRUE(onScreen.has_value());

  camera->Tap({onScreen->x, onScreen->y});
  EXPECT_TRUE(PopUpManager::Instance()->*tap.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Buildings, BuildingTapTest,
    ::testing::Values(BuildingTap{"Airport Tower", 5.0f, &PopUpManager::isShowingUpSpawner},
                      BuildingTap{"Office", 2.0f, &PopUpManager::isShowingUpQueneBundle}),
    BuildingName);

}  // namespace
}  // namespace garrison
