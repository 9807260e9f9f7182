/*
 * Checks how a path turns a progress from 0 to 1 into a position, rotation, waypoint and
 * animation, and how it moves a patrol agent by them. Setup collects the waypoints and gives each
 * the progress at which it is reached, so it has to run before any query. A stretch takes its
 * animation from the waypoint it starts at, but its easing, facing and hiding from the one it
 * leads to. The second fixture adds a figure with guns to the path built by the first.
 */
#include "world/PathCoordinator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SceneTestSupport.h"
#include "platform/Time.h"
#include "world/PatrolAgent.h"
#include "world/Waypoint.h"

namespace garrison {
namespace {

class PathTest : public SceneTest {
 protected:
  // Waypoints at the given points, in order, under the path's holder.
  PathCoordinator* MakePath(const std::vector<Vector3>& points, const std::vector<float>& shares = {}) {
    // Setup is left to the caller, so a test can still change the waypoints. The list w keeps
    // growing with further calls, so a test that builds several paths must clear it in between.
    GameObject* object = Make("Path");
    GameObject* holder = Make("Holder", object);
    path = object->AddComponent<PathCoordinator>();
    path->wayPointsHolder = holder;
    for (std::size_t i = 0; i < points.size(); ++i) {
      GameObject* point = Make("W" + std::to_string(i), holder);
      point->transform()->SetPosition(points[i]);
      auto* waypoint = point->AddComponent<Waypoint>();
      // The share belongs to the stretch that ends at this waypoint. Zero marks an automatic
      // stretch, which divides what the fixed ones leave over.
      if (i < shares.size()) waypoint->pathPercentage = shares[i];
      w.push_back(waypoint);
    }
    return path;
  }

  std::vector<float> Percentages() const {
    std::vector<float> found;
    for (const Waypoint* waypoint : path->waypoints) {
      found.push_back(waypoint->percentage);
    }
    return found;
  }

  PathCoordinator* path = nullptr;
  std::vector<Waypoint*> w;
};

TEST_F(PathTest, SetupTakesTheHolderChildrenInOrderAndSharesThePathOut) {
  // Lengths of 10 and 20 put the middle waypoint at 10/30. A fixed 0.5 on the last stretch leaves
  // 0.5 for the first. Fixed shares of 0.8 and 0.5 add up to 1.3, so the automatic stretch gets
  // -0.3 and the last waypoint still lands on 1.0, below the one before it. Where all lengths are
  // zero, the rest is split evenly, which avoids a division by zero.
  const struct {
    const char* name;
    std::vector<Vector3> points;
    std::vector<float> shares;
    std::vector<float> expected;
  } cases[] = {
      {"one automatic stretch takes it all", {{0, 0, 0}, {4, 0, 0}}, {}, {0, 1}},
      {"automatic stretches go by length", {{0, 0, 0}, {10, 0, 0}, {30, 0, 0}}, {}, {0, 1.0f / 3, 1}},
      {"fixed shares come first", {{0, 0, 0}, {10, 0, 0}, {30, 0, 0}}, {0, 0, 0.5f}, {0, 0.5f, 1}},
      {"fixed shares past 1 leave a negative share",
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {12, 0, 0}},
       {0, 0.8f, 0.5f, 0},
       {0, 0.8f, 1.3f, 1.0f}},
      {"automatic stretches of no length share the rest evenly",
       {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
       {},
       {0, 0.5f, 1}},
  };
  for (const auto& test : cases) {
    w.clear();
    MakePath(test.points, test.shares)->Setup();
    ASSERT_EQ(path->waypoints.size(), test.points.size()) << test.name;
    EXPECT_EQ(path->In, w.front()) << test.name;
    EXPECT_EQ(path->Out, w.back()) << test.name;
    const std::vector<float> found = Percentages();
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i], test.expected[i], 1e-5f) << test.name << " " << i;
    }
  }
}

TEST_F(PathTest, QueriesInsideAStretchInterpolate) {
  MakePath({{0, 0, 0}, {10, 0, 0}, {30, 0, 0}});
  w[0]->animationState = "Crawl";
  w[1]->animationState = "Climb";
  path->Setup();
  EXPECT_TRUE(Near({0, 0, 0}, path->GetCurrentPosition(0.0f)));
  EXPECT_EQ(path->GetCurrentWaypoint(0.0f), w[0]);
  EXPECT_EQ(path->GetNextWaypoint(0.0f), w[1]);
  EXPECT_EQ(path->GetCurrentAnimation(0.0f), "Crawl");
  // The middle waypoint lies at 1/3. Progress 1/6 is halfway to it, x = 5; progress 2/3 is halfway
  // from it to the end, x = 20.
  EXPECT_TRUE(Near({5, 0, 0}, path->GetCurrentPosition(1.0f / 6)));
  EXPECT_TRUE(Near({20, 0, 0}, path->GetCurrentPosition(2.0f / 3)));
  EXPECT_EQ(path->GetCurrentWaypoint(0.5f), w[1]);
  EXPECT_EQ(path->GetNextWaypoint(0.5f), w[2]);
  EXPECT_EQ(path->GetCurrentAnimation(0.5f), "Climb");
}

TEST_F(PathTest, ProgressAtOrPastTheEndOrBeforeTheStartAnswersWithTheLastWaypoint) {
  MakePath({{0, 0, 0}, {10, 0, 0}, {30, 0, 5}});
  w[2]->transform()->SetEulerAngles({0, 90, 0});
  w[0]->animationState = "Crawl";
  path->Setup();
  // The negative values matter most here: progress before the start is not clamped to the first
  // waypoint but answered with the last, just as progress past the end is.
  for (const float p : {1.0f, 1.5f, -0.01f, -3.0f}) {
    EXPECT_TRUE(Near({30, 0, 5}, path->GetCurrentPosition(p))) << p;
    EXPECT_TRUE(Near({0, 90, 0}, path->GetCurrentEulerAngles(p), 1e-3f)) << p;
    EXPECT_EQ(path->GetCurrentWaypoint(p), w[2]) << p;
    EXPECT_EQ(path->GetNextWaypoint(p), w[2]) << p;
    // A fixed idle animation stands in at the end, whatever the waypoints name.
    EXPECT_EQ(path->GetCurrentAnimation(p), "_IdleStandingWithoutRifle") << p;
  }
}

TEST_F(PathTest, APathOfOneWaypointIsAlwaysAtItsEnd) {
  MakePath({{3, 1, 2}});
  w[0]->animationState = "Crawl";
  path->Setup();
  EXPECT_EQ(path->In, path->Out);
  // With no stretch to be on, even progress 0 counts as the end, so the waypoint's own "Crawl" is
  // not played.
  for (const float p : {0.0f, 0.5f, 1.0f}) {
    EXPECT_TRUE(Near({3, 1, 2}, path->GetCurrentPosition(p))) << p;
    EXPECT_EQ(path->GetNextWaypoint(p), w[0]) << p;
    EXPECT_EQ(path->GetCurrentAnimation(p), "_IdleStandingWithoutRifle") << p;
  }
}

TEST_F(PathTest, EulerAnglesInterpolateComponentByComponentWithoutWrapping) {
  MakePath({{0, 0, 0}, {10, 0, 0}});
  w[0]->transform()->SetEulerAngles({0, 350, 0});
  w[1]->transform()->SetEulerAngles({0, 10, 0});
  path->Setup();
  // From 350 to 10 the plain average is 180, and a quarter of the way is 350 - 85 = 265. Turning
  // the short way through 0 would give 0 and 355.
  EXPECT_NEAR(path->GetCurrentEulerAngles(0.5f).y, 180.0f, 1e-3f);
  EXPECT_NEAR(path->GetCurrentEulerAngles(0.25f).y, 265.0f, 1e-3f);
}

TEST_F(PathTest, AStretchEasedByItsEndWaypointsCurveMovesByTheCurveEvenPastItsEnds) {
  MakePath({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  w[1]->isBezierTransform = true;
  // The curve belongs to the waypoint at the end of the stretch. Progress 0.125 is a quarter of
  // the first half, and 3 * 0.25^2 - 2 * 0.25^3 = 0.15625.
  w[1]->transformCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  w[1]->transform()->SetEulerAngles({0, 40, 0});
  w[2]->isBezierTransform = true;
  // The curve ends at 2, so three quarters of the stretch give 1.5 and x = 10 + 1.5 * 10 = 25,
  // beyond the waypoint at 20. The result is not clamped to the stretch.
  w[2]->transformCurve = AnimationCurve::Linear(0, 0, 1, 2);
  path->Setup();
  // Flat at both ends: a quarter of the stretch covers 0.15625 of it.
  EXPECT_NEAR(path->GetCurrentPosition(0.125f).x, 1.5625f, 1e-4f);
  // The rotation is eased by the same curve as the position.
  EXPECT_NEAR(path->GetCurrentEulerAngles(0.125f).y, 40.0f * 0.15625f, 1e-3f);
  // Twice as fast on the second stretch: three quarters of it lie past its end.
  EXPECT_NEAR(path->GetCurrentPosition(0.875f).x, 25.0f, 1e-4f);
}

TEST_F(PathTest, AvailableObjectIsShownAndHiddenWithThePath) {
  MakePath({{0, 0, 0}, {1, 0, 0}});
  GameObject* prop = Make("Prop");
  path->availableObject = prop;
  path->HideAvailable();
  EXPECT_FALSE(prop->activeSelf());
  path->MakeAvailable();
  EXPECT_TRUE(prop->activeSelf());
  path->availableObject = nullptr;
  path->MakeAvailable();  // nothing to show
}

TEST_F(PathTest, APathWithoutWaypointsIsReportedAndLeavesAgentsAlone) {
  // The messages below are expected, so they are kept off the console; the capture still counts
  // them. The setting is global and is switched back on at the end.
  Log::SetConsoleEnabled(false);
  LogCapture capture;
  GameObject* object = Make("Broken");
  GameObject* holder = Make("Holder", object);
  // The only child has no Waypoint, so the path ends up empty and both messages are due.
  Make("NotAWaypoint", holder);
  object->transform()->SetPosition({4, 0, 4});
  auto* broken = object->AddComponent<PathCoordinator>();
  broken->wayPointsHolder = holder;
  broken->Setup();
  EXPECT_EQ(capture.Count("Path \"Broken\": child \"NotAWaypoint\" has no Waypoint and is left out"), 1);
  EXPECT_EQ(capture.Count("Path \"Broken\" has no waypoints"), 1);
  EXPECT_EQ(broken->GetNextWaypoint(0.5f), nullptr);
  // Without waypoints the path answers with its own object's position.
  EXPECT_TRUE(Near({4, 0, 4}, broken->GetCurrentPosition(0.5f)));
  GameObject* walker = Make("Walker");
  broken->MoveAgent(*walker->AddComponent<PatrolAgent>(), 0.5f);
  // The agent stays at the origin: MoveAgent must not move it to the fallback position (4, 0, 4).
  EXPECT_TRUE(Near({0, 0, 0}, walker->transform()->position()));
  Log::SetConsoleEnabled(true);
}

// --- moving an agent -----------------------------------------------------------

// A patrol figure with four visual parts and two guns; the rifle carries a
// muzzle flash on its first child.
class MoveAgentTest : public PathTest {
 protected:
  MoveAgentTest() {
    GameObject* body = Make("Figure");
    for (const char* part : {"Torso", "Head", "Legs", "Arms"}) {
      parts.push_back(Make(part, body));
    }
    rifle = Make("Rifle", parts[0]);
    flash = Make("Flash", rifle)->AddComponent<ParticleSystem>();
    pistol = Make("Pistol", parts[0]);
    animator = body->AddComponent<Animator>();
    agent = body->AddComponent<PatrolAgent>();
    agent->guns = {rifle, pistol};
    // Four stretches along x: rifle drill, walk on, crawl into cover hidden, pistol drill.
    MakePath({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}});
    // The first and third animations share their names with the guns, which is how a gun is
    // matched to a stretch. Five evenly spaced waypoints lie at 0, 0.25, 0.5, 0.75 and 1, so
    // progress 0.1, 0.3, 0.55 and 0.8 falls on the four stretches in turn.
    w[0]->animationState = "Rifle";
    w[1]->animationState = "";
    w[2]->animationState = "Pistol";
    w[3]->makeInvisible = true;
    w[3]->animationState = "Salute";
    // Has to be set before Setup, which prepares the guns of the linked agent.
    path->linkedAgent = agent;
    path->Setup();
  }

  std::vector<GameObject*> parts;
  GameObject* rifle = nullptr;
  GameObject* pistol = nullptr;
  ParticleSystem* flash = nullptr;
  Animator* animator = nullptr;
  PatrolAgent* agent = nullptr;
};

TEST_F(MoveAgentTest, SetupOfTheLinkedAgentHidesAndEntersItsGuns) {
  EXPECT_EQ(agent->animator, animator);
  EXPECT_FALSE(rifle->activeSelf());
  EXPECT_FALSE(pistol->activeSelf());
  ASSERT_EQ(agent->gunsDict.size(), 2u);
  EXPECT_EQ(agent->gunsDict.at("Rifle"), rifle);
  // An empty name means that no gun is out.
  EXPECT_EQ(agent->oldGun, "");
}

TEST_F(MoveAgentTest, GunsFollowTheAnimationOfEachStretch) {
  // A tenth of the 40 units, x = 4, on the first stretch.
  path->MoveAgent(*agent, 0.1f);
  EXPECT_TRUE(Near({4, 0, 0}, agent->transform()->position()));
  EXPECT_EQ(animator->CurrentState(), "Rifle");
  EXPECT_TRUE(rifle->activeSelf());
  EXPECT_EQ(agent->oldGun, "Rifle");
  EXPECT_TRUE(flash->isPlaying());

  // A stretch with no animation: the old gun goes, the animator keeps its state.
  path->MoveAgent(*agent, 0.3f);
  EXPECT_FALSE(rifle->activeSelf());
  EXPECT_FALSE(flash->isPlaying());
  EXPECT_EQ(agent->oldGun, "");
  EXPECT_EQ(animator->CurrentState(), "Rifle");

  path->MoveAgent(*agent, 0.55f);
  EXPECT_EQ(animator->CurrentState(), "Pistol");
  EXPECT_TRUE(pistol->activeSelf());
  EXPECT_EQ(agent->oldGun, "Pistol");

  // An animation with no gun of its name: the pistol goes, nothing is shown.
  path->MoveAgent(*agent, 0.8f);
  EXPECT_EQ(animator->CurrentState(), "Salute");
  EXPECT_FALSE(pistol->activeSelf());
  EXPECT_EQ(agent->oldGun, "");
}

TEST_F(MoveAgentTest, SwitchingStraightFromOneGunToAnotherSwapsThem) {
  // Changed after Setup and without another one: the animation name is read from the waypoint on
  // each move.
  w[1]->animationState = "Pistol";
  path->MoveAgent(*agent, 0.1f);
  path->MoveAgent(*agent, 0.3f);
  EXPECT_FALSE(rifle->activeSelf());
  EXPECT_TRUE(pistol->activeSelf());
  EXPECT_EQ(agent->oldGun, "Pistol");
}

TEST_F(MoveAgentTest, AgentsHeadingToAHidingWaypointLoseTheirVisualPartsUntilTheNextStretch) {
  path->MoveAgent(*agent, 0.3f);
  for (GameObject* part : parts) {
    EXPECT_TRUE(part->activeSelf());
  }
  // Progress 0.6 lies between 0.5 and 0.75, so the parts vanish while the agent is still on its
  // way to the waypoint and not on arrival.
  path->MoveAgent(*agent, 0.6f);  // heading to the hiding waypoint
  for (GameObject* part : parts) {
    EXPECT_FALSE(part->activeSelf()) << part->name;
  }
  path->MoveAgent(*agent, 0.8f);
  for (GameObject* part : parts) {
    EXPECT_TRUE(part->activeSelf()) << part->name;
  }
}

TEST_F(MoveAgentTest, AgentsLookAtTheNextWaypointOrTurnToItsOrientation) {
  path->MoveAgent(*agent, 0.1f);
  EXPECT_TRUE(Near({1, 0, 0}, agent->transform()->forward()));

  // One call turns the agent by speed times frame time, 2 * 0.1 = 0.2, of the angle still left:
  // 0.2 of the 100 degrees from 80 to 180 gives 100.
  Time::deltaTime = 0.1f;
  w[1]->faceWaypointForward = true;
  w[1]->faceWaypointSpeed = 2.0f;
  w[1]->transform()->SetEulerAngles({0, 180, 0});
  agent->transform()->SetEulerAngles({0, 80, 0});
  path->MoveAgent(*agent, 0.1f);
  EXPECT_NEAR(agent->transform()->eulerAngles().y, 80.0f + 100.0f * 0.2f, 1e-3f);

  // With this flag the turn follows the progress and not the frame time: 0.125 is half of the
  // first stretch, so the angle is halfway from 100 to 180, whatever the agent's last rotation
  // was.
  w[1]->isBezierRotation = true;
  w[0]->transform()->SetEulerAngles({0, 100, 0});
  path->MoveAgent(*agent, 0.125f);
  EXPECT_NEAR(agent->transform()->eulerAngles().y, 140.0f, 1e-3f);
}

}  // namespace
}  // namespace garrison
