/*
 * Checks how a line of soldiers maps onto a fixed row of waypoints. The soldier at place i waits
 * at point i, and places beyond the last point share that point. Enque appends at the back,
 * Dequeue removes the head and moves the others up one place, and readiness depends on the head
 * having walked to its point, not on having joined.
 */
#include "world/QueueCoordinator.h"

#include <gtest/gtest.h>

#include "platform/SceneTestSupport.h"
#include "progression/ArrivalsTestSupport.h"

namespace garrison {
namespace {

// A line of four points from the origin toward -z.
class QueueCoordinatorTest : public ArrivalsTest {
 protected:
  QueueCoordinatorTest() {
    line = MakeLine(scene->CreateGameObject("Area"), {0, 0, 0}, 4);
    line->Setup();
  }
  Character& Join() {
    // Soldiers appear three units to the side of the head point, so a newly joined one still has
    // to walk.
    Character& c = *MakeSoldier({3, 0, 0}).character;
    line->Enque(c);
    return c;
  }
  Waypoint* Point(int i) const { return line->queuePoints[static_cast<std::size_t>(i)]; }

  QueueCoordinator* line = nullptr;
};

TEST_F(QueueCoordinatorTest, TheEntryIsTheFirstFreePointAndTheLastOnceTheLineIsFull) {
  ASSERT_EQ(line->queuePoints.size(), 4u);  // found under "WaypointsHolder"
  EXPECT_EQ(line->GetEntryWaypoint(), Point(0));
  // The entry after each of four joins. The fourth fills the line, so the entry stays at point 3
  // instead of moving to a point that does not exist.
  const int expected[] = {1, 2, 3, 3};
  for (int e : expected) {
    Character& c = Join();
    EXPECT_EQ(c.GetWaypoint(), Point(line->GetCount() - 1));
    EXPECT_EQ(line->GetEntryWaypoint(), Point(e));
  }
  EXPECT_TRUE(line->Contains(Point(2)));
}

TEST_F(QueueCoordinatorTest, DequeueHandsOutTheHeadAndTheOthersStepUp) {
  Character& head = Join();
  Character& second = Join();
  Character& third = Join();
  EXPECT_EQ(line->Dequeue(), &head);
  EXPECT_FALSE(line->Contains(head));
  EXPECT_EQ(second.GetWaypoint(), Point(0));
  EXPECT_EQ(third.GetWaypoint(), Point(1));
  EXPECT_EQ(line->GetCount(), 2);
  line->Dequeue();
  line->Dequeue();
  EXPECT_EQ(line->Dequeue(), nullptr);
}

TEST_F(QueueCoordinatorTest, TheHeadIsReadyOnlyOnceItStandsAtItsPoint) {
  EXPECT_FALSE(line->HasSomeoneReady());
  Character& head = Join();
  EXPECT_FALSE(line->HasSomeoneReady());
  ASSERT_TRUE(FramesUntil([&] { return line->HasSomeoneReady(); }));
  EXPECT_TRUE(Near(Point(0)->position(), head.transform()->position()));
}

// An owner that lets its line outgrow the points (an area whose queue size
// is above its authored points) stacks the extra soldiers on the last point.
TEST_F(QueueCoordinatorTest, SoldiersPastTheLastPointWaitOnIt) {
  for (int i = 0; i < 6; ++i)
    Join();
  EXPECT_EQ(line->queue.back()->GetWaypoint(), Point(3));
  line->Dequeue();
  // Five soldiers remain, so the back one is at place 4, still past the last point, while place 2
  // has a point of its own.
  EXPECT_EQ(line->queue.back()->GetWaypoint(), Point(3));
  EXPECT_EQ(line->queue[2]->GetWaypoint(), Point(2));
}

TEST_F(QueueCoordinatorTest, ALineWithoutPointsSaysSoAndGivesNoEntry) {
  LogCapture capture;
  auto* bare = scene->CreateGameObject("Bare")->AddComponent<QueueCoordinator>();
  bare->Setup();
  EXPECT_EQ(capture.Count("Queue \"Bare\" has no queue points"), 1);
  EXPECT_EQ(bare->GetEntryWaypoint(), nullptr);
}

}  // namespace
}  // namespace garrison
