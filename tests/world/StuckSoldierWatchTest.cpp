#include "world/StuckSoldierWatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "world/WorldTestSupport.h"

namespace garrison {
namespace {

using StuckSoldierWatchTest = WorldTest;

// A soldier counts as stuck only while it is meant to walk and gets no
// closer; one that stands, is stopped for its training, or walks on, never.
TEST_F(StuckSoldierWatchTest, OnlyAWalkerThatGetsNoCloserForAMinuteIsStuck) {
  const struct {
    const char* name;
    float speed;   // metres per second
    bool stopped;  // the agent keeps its path and stands
    bool sent;     // given a path
    double seconds;
    int stuck;
  } cases[] = {
      {"walks on", 0.5f, false, true, 90.0, 0},
      {"goes nowhere for 59 s", 0.0f, false, true, 59.0, 0},
      {"goes nowhere for 62 s", 0.0f, false, true, 62.0, 1},
      {"stopped for its training", 0.0f, true, true, 90.0, 0},
      {"stands in a queue", 0.0f, false, false, 90.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Time::Reset();
    Soldier soldier = MakeSoldier({0, 0, 0});
    soldier.agent->SetSpeed(c.speed);
    if (c.sent) {
      NavMeshPath path;
      ASSERT_TRUE(soldier.agent->CalculatePath({0, 0, 60}, path));
      ASSERT_TRUE(soldier.agent->SetPath(path));
    }
    soldier.agent->SetStopped(c.stopped);
    StuckSoldierWatch watch;
    const std::vector<GameObject*> soldiers = {soldier.object};
    while (Time::time < c.seconds) {
      loop.Step(0.25f);
      watch.Watch(Time::time, soldiers);
    }
    EXPECT_EQ(watch.stuckSoldiers(), c.stuck);
    scene->Destroy(soldier.object);
    Frames(1);
  }
}

}  // namespace
}  // namespace garrison
