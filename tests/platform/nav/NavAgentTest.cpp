/*
 * Checks that agents follow their paths through a navigation world that plans straight lines. An
 * agent gets a path at once through CalculatePath and SetPath, which SendTo joins, or later
 * through SetDestination, whose requests the NavSystem plans during the following frames. Tests
 * compare the agent's own hasPath with the world's count of moving agents, because a stopped agent
 * keeps its path yet leaves that count. Frames last 1/60 s, so an agent covers 2 m in 60 of them.
 * The last test asks a mesh directly, without a scene.
 */
#include "platform/nav/NavAgent.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/SceneTestSupport.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/StraightLineNavWorld.h"

namespace garrison {
namespace {

// Straight-line navigation and one agent at the origin walking 2 m/s.
class NavAgentTest : public SceneTest {
 protected:
  NavAgentTest() {
    system = Make("Navigation")->AddComponent<NavSystem>(std::make_unique<StraightLineNavWorld>());
    agent = MakeAgent({0, 0, 0});
  }

  NavAgent* MakeAgent(const Vector3& at) {
    GameObject* object = Make("Walker");
    object->transform()->SetPosition(at);
    auto* made = object->AddComponent<NavAgent>();
    made->SetSpeed(2.0f);
    return made;
  }
  // False if either step fails; SetPath is not tried when no path was planned.
  bool SendTo(NavAgent* walker, const Vector3& target) {
    NavMeshPath path;
    return walker->CalculatePath(target, path) && walker->SetPath(path);
  }
  Vector3 Position(const NavAgent* walker) const { return walker->transform()->position(); }
  int Moving() const { return system->world()->MovingCount(); }

  NavSystem* system = nullptr;
  NavAgent* agent = nullptr;
};

TEST_F(NavAgentTest, AnAgentWalksItsPathAtItsSpeedAndHasNoPathOnceItStandsAtTheEnd) {
  ASSERT_TRUE(SendTo(agent, {10, 0, 0}));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 10.0f);
  loop.RunFrames(60);
  EXPECT_TRUE(Near({2, 0, 0}, Position(agent), 1e-3f));
  EXPECT_NEAR(agent->remainingDistance(), 8.0f, 1e-3f);
  EXPECT_TRUE(Near({2, 0, 0}, agent->velocity(), 1e-3f));
  EXPECT_TRUE(Near({1, 0, 0}, agent->transform()->forward(), 1e-3f));
  EXPECT_EQ(Moving(), 1);

  // The remaining 8 m take 4 s, or 240 frames; the one extra leaves room for rounding in the
  // summed steps.
  loop.RunFrames(241);
  EXPECT_TRUE(Near({10, 0, 0}, Position(agent)));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
  EXPECT_EQ(Moving(), 0);
}

TEST_F(NavAgentTest, AStoppedAgentKeepsItsPathOutOfTheWorldUntilItIsStartedAgain) {
  SendTo(agent, {10, 0, 0});
  loop.RunFrames(60);
  agent->SetStopped(true);
  // Stopping takes the agent out of the world at once, with no frame in between.
  EXPECT_EQ(Moving(), 0);
  loop.RunFrames(60);
  EXPECT_TRUE(Near({2, 0, 0}, Position(agent), 1e-3f));
  EXPECT_TRUE(agent->hasPath());
  agent->SetStopped(false);
  EXPECT_EQ(Moving(), 1);
  // It goes on from 2 m along the old path, so the same 8 m and 241 frames apply.
  loop.RunFrames(241);
  EXPECT_TRUE(Near({10, 0, 0}, Position(agent)));
  EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavAgentTest, DisablingDropsThePathAndOnlyAnActiveEnabledAgentTakesOne) {
  SendTo(agent, {10, 0, 0});
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(Moving(), 0);
  // The component's own switch and its object's activity are tried one at a time, to show that
  // either alone makes the agent refuse a path.
  EXPECT_FALSE(SendTo(agent, {10, 0, 0}));
  agent->SetEnabled(true);
  agent->gameObject()->SetActive(false);
  EXPECT_FALSE(SendTo(agent, {10, 0, 0}));
  agent->gameObject()->SetActive(true);
  EXPECT_TRUE(SendTo(agent, {10, 0, 0}));
  EXPECT_EQ(Moving(), 1);
}

TEST_F(NavAgentTest, APathNotFoundLeavesTheAgentWithoutOne) {
  SendTo(agent, {10, 0, 0});
  // A path that was never planned. Setting it fails and also drops the one the agent was walking.
  NavMeshPath nothing;
  EXPECT_FALSE(agent->SetPath(nothing));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(Moving(), 0);
}

TEST_F(NavAgentTest, DestinationsArePlannedOverTheNextFramesAFewAtATime) {
  system->pathsPerFrame = 2;
  NavAgent* second = MakeAgent({0, 0, 1});
  NavAgent* third = MakeAgent({0, 0, 2});
  for (NavAgent* walker : {agent, second, third})
    EXPECT_TRUE(walker->SetDestination({10, 0, 0}));
  for (NavAgent* walker : {agent, second, third}) {
    // No frame has run since the requests, so none of them can be planned yet.
    EXPECT_TRUE(walker->pathPending());
  }
  loop.RunFrames(1);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_TRUE(second->hasPath());
  // Two paths a frame are allowed and requests are served in the order made, so the third agent
  // waits for the next frame.
  EXPECT_TRUE(third->pathPending());
  EXPECT_FALSE(third->hasPath());
  loop.RunFrames(1);
  EXPECT_FALSE(third->pathPending());
  EXPECT_TRUE(third->hasPath());
  EXPECT_TRUE(Near({10, 0, 0}, third->destination()));
}

TEST_F(NavAgentTest, AnAgentPutElsewhereWalksOnToItsEndFromWhereItWasPut) {
  SendTo(agent, {10, 0, 0});
  loop.RunFrames(30);
  agent->transform()->SetPosition({10, 0, 6});
  loop.RunFrames(1);
  // One frame is 2/60 m, walked along z from the new spot; the straight line from the origin to
  // the end is no longer followed.
  EXPECT_TRUE(Near({10, 0, 6 - 2.0f / 60.0f}, Position(agent), 1e-3f));
  // The 6 m take 180 frames, so 200 are enough.
  loop.RunFrames(200);
  EXPECT_TRUE(Near({10, 0, 0}, Position(agent)));
  EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavAgentTest, AgentsOutliveTheirNavigation) {
  SendTo(agent, {10, 0, 0});
  scene.Destroy(system->gameObject());
  loop.RunFrames(2);
  // The agent has to let go of its path when the system is destroyed and still answer questions
  // afterwards.
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->isOnNavMesh());
}

TEST(StraightLineNavMeshTest, PointsOutsideEveryAreaAreOffTheMeshAndAreasDoNotReachEachOther) {
  // The failures below log an error on purpose. The console switch is shared by the whole process,
  // so it is turned on again at the end.
  Log::SetConsoleEnabled(false);
  // Two areas, each given by its lowest and highest x and z, with a gap from x = 10 to 20 between
  // them.
  const StraightLineNavMesh mesh({{{0, 0}, {10, 10}}, {{20, 0}, {30, 10}}});
  NavMeshPath path;
  EXPECT_TRUE(mesh.CalculatePath({1, 0, 1}, {9, 0, 9}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.corners.size(), 2u);

  LogCapture capture;
  // x = 15 lies in the gap, so the end is on neither area.
  EXPECT_FALSE(mesh.CalculatePath({1, 0, 1}, {15, 0, 5}, NavMesh::kAllAreas, path));
  EXPECT_EQ(capture.Count("Navigation: the path's end (15.00, 0.00, 5.00) is off the navigation mesh"), 1);
  // x = 25 is on the second area, so the end is on the mesh but cannot be reached from the first:
  // a partial path, not an error.
  EXPECT_FALSE(mesh.CalculatePath({1, 0, 1}, {25, 0, 5}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  // The same two points were joined under kAllAreas; this mask leaves out the lowest bit, and no
  // path is found.
  EXPECT_FALSE(mesh.CalculatePath({1, 0, 1}, {9, 0, 9}, 0b10, path));
  // Of the three failures, the end off the mesh is the one that logs an error.
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace garrison
