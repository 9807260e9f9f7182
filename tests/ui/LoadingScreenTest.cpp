/*
 * Steps the loading scene until it asks for the game scene, and checks that the decorations turn
 * by frames and not by time. The fixture's factory records each requested name and returns an
 * empty scene, so nothing of the real game is built.
 */
#include <gtest/gtest.h>

#include "platform/FrameLoop.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "ui/LoadingImgRotate.h"
#include "ui/LoadingManager.h"
#include "ui/SatelliteRotate.h"

namespace garrison {
namespace {

class LoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    SceneManager::SetFactory([this](const std::string& name) {
      requested.push_back(name);
      return std::make_unique<Scene>(name);
    });
    auto loading = std::make_unique<Scene>("LoadingScene");
    loading->CreateGameObject("Loading")->AddComponent<LoadingManager>();
    SceneManager::SetCurrent(std::move(loading));
  }
  // Unloads before dropping the factory, whose lambda holds this fixture.
  void TearDown() override {
    SceneManager::Unload();
    SceneManager::SetFactory(nullptr);
  }

  std::vector<std::string> requested;
};

TEST_F(LoadingScreenTest, SwitchesToTheGameSceneAfterAboutFourSecondsExactlyOnce) {
  FrameLoop loop;
  // Brackets the switch: nothing by 3.7 seconds, done by 3.9.
  loop.RunFor(3.7);
  EXPECT_TRUE(requested.empty());
  loop.RunFor(0.2);
  ASSERT_EQ(requested, std::vector<std::string>{"LevelScene"});
  EXPECT_EQ(SceneManager::Current()->name(), "LevelScene");
  loop.RunFor(10.0);
  EXPECT_EQ(requested.size(), 1u);
}

TEST(Decorations, TurnAFixedAmountPerFrameWhateverTheFrameTime) {
  Time::Reset();
  Scene scene;
  GameObject* spinner = scene.CreateGameObject("Spinner");
  spinner->AddComponent<LoadingImgRotate>();
  GameObject* dish = scene.CreateGameObject("Dish");
  dish->AddComponent<SatelliteRotate>();
  FrameLoop loop(&scene);
  // 200 frames turn the spinner by -0.3 degrees each, to 300, and the dish by 0.1 each, to 20. The
  // second hundred last six times as long, so turning by time would miss both.
  loop.RunFrames(100, 1.0f / 60.0f);
  loop.RunFrames(100, 1.0f / 10.0f);
  EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 360.0f - 60.0f, 0.05f);
  EXPECT_NEAR(dish->transform()->localEulerAngles().y, 20.0f, 0.05f);
}

}  // namespace
}  // namespace garrison
