// Soldiers on a real Detour mesh.

#include <gtest/gtest.h>

#include "platform/SceneTestSupport.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavWalkableArea.h"
#include "world/WorldTestSupport.h"

namespace garrison {
namespace {

// Ground 40 x 40 m with a hut in the middle, and an island 20 m off its
// east edge that nothing reaches.
class CharacterNavigationTest : public WorldTest {
 protected:
  // The ground boxes are 1 m thick and centred at y = -0.5, so their tops lie at y = 0, where the
  // soldier and waypoints stand. The hut covers x and z from -3 to 3, which puts it across the
  // straight line from the soldier to the entry.
  CharacterNavigationTest() : WorldTest(false) {
    MakeBox<NavWalkableArea>("Ground", {0, -0.5f, 0}, {40, 1, 40});
    MakeBox<NavObstacle>("Hut", {0, 1.5f, 0}, {6, 3, 6});
    MakeBox<NavWalkableArea>("Island", {45, -0.5f, 0}, {10, 1, 10});
    place.entry = MakeWaypoint("Entry", {12, 0, 1});
    place.inside = MakeWaypoint("QueuePoint", {12, 0, 5});
    soldier = MakeSoldier({-12, 0, -1});
    Frames(1);
  }

  template <class Box>
  void MakeBox(const char* name, const Vector3& at, const Vector3& size) {
    GameObject* object = scene->CreateGameObject(name);
    object->transform()->SetPosition(at);
    object->AddComponent<Box>()->size = size;
  }
  Character& c() { return *soldier.character; }

  PlaceDouble place;
  Soldier soldier;
};

TEST_F(CharacterNavigationTest, ASoldierWalksAroundTheHutToItsPlaceAndStandsWithNoPathLeft) {
  c().SetNextScenario(&place);
  c().TransitionToState(c().WalkingState);
  ASSERT_TRUE(soldier.agent->hasPath());
  // A straight path has just a start and an end corner; a third means that it bends round the hut.
  EXPECT_GT(soldier.agent->path().corners.size(), 2u);
  ASSERT_TRUE(FramesUntil([&] { return c().CurrentState() == &c().WalkingInQueueState; }));
  ASSERT_TRUE(FramesUntil([&] { return c().CurrentState() == &c().IdleState; }));
  EXPECT_TRUE(Near({12, 0, 5}, soldier.object->transform()->position(), 0.05f));
  EXPECT_FALSE(soldier.agent->hasPath());
  EXPECT_FALSE(soldier.agent->pathPending());
  EXPECT_TRUE(c().CanStartScenario());
}

TEST_F(CharacterNavigationTest, ASoldierWithNoWayToItsPlaceGoesBackToThePool) {
  // Moves the entry onto the island, so that the next walk to this place finds no path.
  place.entry = MakeWaypoint("IslandEntry", {45, 0, 0});
  // This runs inside the transition to the finished state below. The failed walk, the deactivation
  // and the clearing of the visited list are therefore complete when that call returns, and no
  // frame is stepped before the checks.
  router->onFinished = [this](Character& done) {
    done.SetNextScenario(&place);
    done.TransitionToState(done.WalkingState);
  };
  c().visitedScenarios = {0, 4};
  c().TransitionToState(c().OccupiedState);
  LogCapture capture;
  c().TransitionToState(c().FinishedScenarioState);
  EXPECT_FALSE(soldier.object->activeSelf());
  EXPECT_TRUE(c().visitedScenarios.empty());
  EXPECT_EQ(capture.Count(LogLevel::Error, "Could find path in + Gate (PlaceDouble)"), 1);
}

}  // namespace
}  // namespace garrison
