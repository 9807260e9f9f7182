/*
 * Checks how a tap passes from a picked object to its building and to the bonus listeners. The
 * fixture builds a fresh scene, subscribes a bonus listener that appends to a shared string, and
 * runs one frame before each test. Tests then hand the router a pick hit directly, so no camera or
 * touch input is involved.
 */
#include "world/ClickManager.h"

#include <gtest/gtest.h>

#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "world/Clickable.h"

namespace garrison {
namespace {

class CountingBuilding : public ComponentT<CountingBuilding, Clickable> {
 public:
  void OnClick() override { ++clicks; }
  int clicks = 0;
};

class ClickManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    router = scene.CreateGameObject("Router")->AddComponent<ClickManager>();
    building = scene.CreateGameObject("Tower");
    building->layer = ClickManager::kTappableLayer;
    clickable = building->AddComponent<CountingBuilding>();
    router->onBonusTapped.Subscribe([this](GameObject&) { order += "bonus"; });
    FrameLoop(&scene).Step(1.0f / 60.0f);
  }

  void Tap(GameObject* object) {
    // The hit takes layer and tag from the object at this moment, so a test must change them
    // before it taps.
    CameraController::PickHit hit;
    hit.gameObject = object;
    hit.transform = object->transform();
    hit.layer = object->layer;
    hit.tag = object->tag;
    router->OnPickableTransformSelected(hit);
  }

  Scene scene;
  ClickManager* router = nullptr;
  GameObject* building = nullptr;
  CountingBuilding* clickable = nullptr;
  std::string order;
};

TEST_F(ClickManagerTest, ATapOnTheTappableLayerReachesTheBuilding) {
  Tap(building);
  EXPECT_EQ(clickable->clicks, 1);
}

TEST_F(ClickManagerTest, TapsOnOtherLayersOrWhileAPopUpBlocksAreIgnored) {
  building->layer = 0;
  Tap(building);
  building->layer = ClickManager::kTappableLayer;
  // The layer is tappable again here, so only this flag can stop the second tap.
  router->isShowFinished = false;
  Tap(building);
  EXPECT_EQ(clickable->clicks, 0);
}

TEST_F(ClickManagerTest, ABonusTargetGetsItsClickFirstThenTheBonus) {
  building->tag = ClickManager::kBonusTag;
  clickable->clicks = 0;
  // This listener adds "late" if the click has not been counted by the time the bonus is raised.
  router->onBonusTapped.Subscribe([this](GameObject&) { order += clickable->clicks == 1 ? "" : "late"; });
  Tap(building);
  EXPECT_EQ(clickable->clicks, 1);
  EXPECT_EQ(order, "bonus");
}

}  // namespace
}  // namespace garrison
