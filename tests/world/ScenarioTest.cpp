/*
 * Checks a training area from opening to payment: it queues soldiers, hands out paths, trains one
 * soldier per slot, pays and lets them go. The fixture builds the area but leaves SetUp to each
 * test, so that a test can start capturing logs first. Some tests let soldiers walk in and run the
 * whole cycle, others put them straight into training to control the timing. Capacity, queue size,
 * speed and value are set on the area's data after SetUp; money is compared with the wallet's
 * amount from before.
 */
#include "world/Scenario.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy/MoneyManager.h"
#include "platform/SceneTestSupport.h"
#include "world/AreaTestSupport.h"

namespace garrison {
namespace {

// Area 0 of the catalogue ("Oil Station") with ten paths, the capacity's
// top level, and a ten-point queue; the coordinator's double sends every
// finished soldier away to an exit far off.
class ScenarioTest : public AreaTest {
 protected:
  explicit ScenarioTest(int pathCount = 10, int queuePoints = 10) {
    area = MakeArea("Oil Station", {0, 0, 0}, pathCount, queuePoints);
    exit = MakeWaypoint("Exit", {-40, 0, 0});
    router->onFinished = [this](Character& c) {
      // Records the order in which the area lets soldiers go, then gives them somewhere to walk so
      // that they leave the area.
      finishedOrder.push_back(&c);
      c.SetExit(exit);
      c.TransitionToState(c.WalkingState);
    };
  }

  Scenario& s() { return *area.scenario; }
  ScenarioModel& data() { return area.data(); }
  // Busy at the start of its path, as a soldier that has just arrived there.
  void StartTraining(Soldier& soldier, int pathIndex) {
    // Puts the soldier into the list by hand, past the queue and the handing out of paths, so the
    // test chooses the path itself. The area's update then advances it like any other soldier in
    // training.
    Character& c = *soldier.character;
    c.pathIndex = pathIndex;
    s().inProgressList.push_back(&c);
    c.TransitionToState(c.OccupiedState);
    c.StartCountdown();
  }
  MoneyUnit Pay(int trainings) {
    // The factor 2.0 stands for the double credit per training. Big upgrades are not included
    // here.
    return MoneyUnit::Init("expected", 2.0 * trainings * data().value.GetValue());
  }

  Area area;
  Waypoint* exit = nullptr;
  std::vector<Character*> finishedOrder;
};

TEST_F(ScenarioTest, SetupStartsClosedShowsTheOpenedPathPropsAndNamesTheArea) {
  LogCapture capture;
  SetUp(area);
  ASSERT_NE(area.scenario->data, nullptr);
  // The level is written directly, so no change is announced and UnlockPaths must be called to
  // show the props of paths 0 to 2.
  data().capacity.level = 3;
  s().UnlockPaths();

  EXPECT_TRUE(area.closed->activeSelf());
  EXPECT_FALSE(area.open->activeSelf());
  EXPECT_EQ(area.object->name, "ScenarioOil Station");
  EXPECT_EQ(s().paths.size(), 10u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(area.props[i]->activeSelf(), i < 3) << "prop " << i;
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 0);

  s().OpenScenarioWithAnimation(false);
  EXPECT_FALSE(area.closed->activeSelf());
  EXPECT_TRUE(area.open->activeSelf());
  loop.RunFor(1.0);
  EXPECT_FALSE(area.confetti[0]->isPlaying());
}

TEST_F(ScenarioTest, OpeningWithAnimationPlaysTheConfettiAMomentLater) {
  SetUp(area);
  s().OpenScenarioWithAnimation(true);
  EXPECT_TRUE(area.open->activeSelf());
  EXPECT_FALSE(area.closed->activeSelf());
  // The confetti has to start between 0.5 and 0.65 s after the opening.
  loop.RunFor(0.5);
  EXPECT_FALSE(area.confetti[0]->isPlaying());
  loop.RunFor(0.15);
  EXPECT_TRUE(area.confetti[0]->isPlaying());
  EXPECT_TRUE(area.confetti[1]->isPlaying());
}

TEST_F(ScenarioTest, PathsAreHandedOutInTurnWithTheNewestPathFirst) {
  // The first path is the capacity minus one, and the turn then wraps around: at capacity 3 it
  // goes 2, 0, 1. A raise from 2 to 3 makes path 2 next, whatever the turn was. With three paths,
  // fewer than the top capacity level, the level only sets the start, and the turn runs over all
  // of them: 1, 2, 0, 1.
  const struct {
    const char* name;
    int paths;
    int level;
    int raiseAfter;  // handouts before the capacity goes up by one; -1: never
    std::vector<int> expected;
  } cases[] = {
      {"capacity 1: always path 0", 10, 1, -1, {0, 0, 0, 0}},
      {"capacity 2: 1 first, then alternating", 10, 2, -1, {1, 0, 1, 0}},
      {"capacity 3 from the start", 10, 3, -1, {2, 0, 1, 2, 0, 1}},
      {"raising 2 to 3: the new path next", 10, 2, 2, {1, 0, 2, 0, 1, 2}},
      {"more levels than paths: every path in turn", 3, 2, -1, {1, 2, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Area a = MakeArea("Area", {0, 0, 30}, c.paths);
    SetUp(a);
    a.data().capacity.level = c.level;
    a.scenario->UnlockPaths();
    Soldier soldier = MakeSoldier({0, 0, 30});
    std::vector<int> handedOut;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      if (static_cast<int>(i) == c.raiseAfter) {
        a.data().capacity.level += 1;
        // The raise is announced through the wallet, so the area must pick up the new path by
        // listening; UnlockPaths is not called again.
        wallet->ScenarioPathChanged();
        EXPECT_TRUE(a.props[static_cast<std::size_t>(c.level)]->activeSelf());
      }
      a.scenario->HandOutPath(*soldier.character);
      handedOut.push_back(soldier.character->pathIndex);
      EXPECT_EQ(soldier.character->GetWaypoint(), a.scenario->paths[soldier.character->pathIndex]->In);
      EXPECT_EQ(soldier.character->CurrentState(), &soldier.character->InScenarioState);
    }
    EXPECT_EQ(handedOut, c.expected);
    // The next case runs SetUp before it sets a level of its own, so the level goes back to 1
    // here.
    a.data().capacity.level = 1;
  }
}

TEST_F(ScenarioTest, SoldiersQueueTrainOnePerSlotAndArePaidTheValueTwice) {
  SetUp(area);
  data().capacity.level = 2;
  // The value is the length of a training in seconds, so a larger one means a slower area.
  data().speed.value = 3.0;
  const MoneyUnit before = wallet->money;
  std::vector<Soldier> sent;
  for (int i = 0; i < 3; ++i)
    sent.push_back(SendSoldier(area));

  std::size_t most = 0;
  int bar = 0;
  // The condition also takes measurements on each frame: the most soldiers in training at once,
  // and whether a bar was seen about half full, which shows that it fills gradually.
  ASSERT_TRUE(FramesUntil([&] {
    most = std::max(most, s().inProgressList.size());
    for (const Soldier& soldier : sent) {
      if (soldier.character->CurrentState() == &soldier.character->OccupiedState &&
          soldier.bar->fillAmount() > 0.4f && soldier.bar->fillAmount() < 0.6f)
        ++bar;
    }
    return router->finished == 3;
  }));
  // Exactly two: a third would break the capacity, and fewer would mean that a free slot was left
  // unused.
  EXPECT_EQ(most, 2u);
  EXPECT_GT(bar, 0);
  EXPECT_TRUE(s().inProgressList.empty());
  EXPECT_EQ(s().queueCoordinator->GetCount(), 0);
  EXPECT_EQ(wallet->money, before + Pay(3));
  // The two that trained together took paths 1 and 0; the third the next in turn.
  EXPECT_EQ(sent[0].character->pathIndex, 1);
  EXPECT_EQ(sent[1].character->pathIndex, 0);
  EXPECT_EQ(sent[2].character->pathIndex, 1);
}

TEST_F(ScenarioTest, AQueueOfReadySoldiersFillsOnlyTheFreeSlots) {
  SetUp(area);
  data().capacity.level = 2;
  data().queueSize.level = 4;
  // A minute of training against 300 frames, or 5 s, means that no slot is freed during the test.
  // Two of the four soldiers must therefore still be queued at the end.
  data().speed.value = 60.0;
  std::vector<Soldier> waiting;
  for (int i = 0; i < 4; ++i) {
    // Each soldier stands on its own queue point from the start, so no walk to the queue delays
    // it.
    waiting.push_back(
        MakeSoldier(s().queueCoordinator->queuePoints[static_cast<std::size_t>(i)]->position()));
    ASSERT_TRUE(s().TryToAddCharacter(*waiting.back().character));
  }
  std::size_t most = 0;
  for (int frame = 0; frame < 300; ++frame) {
    Frames(1);
    most = std::max(most, s().inProgressList.size());
  }
  EXPECT_EQ(most, 2u);
  EXPECT_EQ(s().queueCoordinator->GetCount(), 2);
}

TEST_F(ScenarioTest, ATrainingMovesTheSoldierAlongItsPathAndFillsItsBar) {
  SetUp(area);
  data().capacity.level = 2;
  data().speed.value = 10.0;
  Soldier soldier = MakeSoldier({0, 0, 0});
  StartTraining(soldier, 1);
  // Half of the 10 s has passed. Update is called directly, without a frame, so no extra time is
  // added and the values can be compared exactly.
  soldier.character->ellapsedTime = 5.0f;
  s().Update();
  EXPECT_FLOAT_EQ(soldier.bar->fillAmount(), 0.5f);
  EXPECT_TRUE(Near(s().paths[1]->GetCurrentPosition(0.5f), soldier.object->transform()->position()));
  EXPECT_TRUE(Near({2, 0, 6}, soldier.object->transform()->position()));
  EXPECT_EQ(router->finished, 0);
}

TEST_F(ScenarioTest, SoldiersDoneInTheSameFrameFinishLastInListFirst) {
  SetUp(area);
  data().capacity.level = 2;
  data().speed.value = 4.0;
  Soldier first = MakeSoldier({0, 0, 0});
  Soldier second = MakeSoldier({0, 0, 0});
  StartTraining(first, 1);
  StartTraining(second, 0);
  first.character->ellapsedTime = second.character->ellapsedTime = 4.0f;
  const MoneyUnit before = wallet->money;
  Frames(1);
  // The list held first, then second, so the expected order is the reverse. A forward walk through
  // the list would change who leaves first.
  EXPECT_EQ(finishedOrder, (std::vector<Character*>{second.character, first.character}));
  EXPECT_TRUE(s().inProgressList.empty());
  EXPECT_EQ(wallet->money, before + Pay(2));
}

TEST_F(ScenarioTest, BoostsAndTheTrainingSpeedUpgradeShortenTheTrainingButNotThePay) {
  const struct {
    const char* name;
    bool doubleTraining;
    bool fiveTimes;
    int trainingSpeedLevel;
    float seconds;
  } cases[] = {
      {"none", false, false, 0, 12.0f},
      {"double training", true, false, 0, 6.0f},
      {"five times", false, true, 0, 2.4f},
      {"both", true, true, 0, 2.0f},
      {"big upgrade level 4 (20%)", false, false, 4, 10.0f},
  };
  SetUp(area);
  data().speed.value = 12.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boosts->doubleTraining = c.doubleTraining;
    catalogue->fiveTimesTraining = c.fiveTimes;
    bigUpgrades->levels[static_cast<std::size_t>(BigUpgradeType::TrainingSpeed)] = c.trainingSpeedLevel;
    Soldier soldier = MakeSoldier({0, 0, 0});
    StartTraining(soldier, 0);
    const MoneyUnit before = wallet->money;
    // The router's count runs on over the cases, so each one waits for it to rise above this
    // value.
    const int finished = router->finished;
    int frames = 0;
    // The comma expression counts a frame and yields false, so the count stops when the soldier
    // finishes. The check below allows three frames either way.
    ASSERT_TRUE(FramesUntil([&] { return router->finished > finished || (++frames, false); }));
    EXPECT_NEAR(frames / 60.0f, c.seconds, 3.0f / 60.0f);
    EXPECT_EQ(wallet->money, before + Pay(1));
  }
}

TEST_F(ScenarioTest, TheTrainingValueUpgradeRaisesThePay) {
  SetUp(area);
  data().value.value = 50.0;
  bigUpgrades->levels[static_cast<std::size_t>(BigUpgradeType::TrainingValue)] = 2;
  Soldier soldier = MakeSoldier({0, 0, 0});
  StartTraining(soldier, 0);
  const MoneyUnit before = wallet->money;
  ASSERT_TRUE(FramesUntil([&] { return router->finished > 0; }));
  // The sum is written out because Pay() works from the area's value alone and would miss the
  // upgrade.
  EXPECT_EQ(wallet->money, before + MoneyUnit::Init("expected", 110.0)) << "50 x 1.1, credited twice";
}

TEST_F(ScenarioTest, AFullQueueRefusesTheNextArrival) {
  SetUp(area);
  data().queueSize.level = 2;
  std::vector<Soldier> waiting;
  for (int i = 0; i < 3; ++i)
    waiting.push_back(MakeSoldier({0, 0, -20}));
  EXPECT_TRUE(s().TryToAddCharacter(*waiting[0].character));
  EXPECT_TRUE(s().TryToAddCharacter(*waiting[1].character));
  EXPECT_FALSE(s().TryToAddCharacter(*waiting[2].character));
  EXPECT_TRUE(s().Contains(*waiting[1].character));
  EXPECT_FALSE(s().Contains(*waiting[2].character));
  // Queue points are given out in order of arrival, so the second soldier gets index 1.
  EXPECT_EQ(waiting[1].character->GetWaypoint(), s().queueCoordinator->queuePoints[1]);
}

TEST_F(ScenarioTest, DestroyedAreasStopListeningForCapacityPurchases) {
  SetUp(area);
  // The list of listeners is static and may hold others, so the test compares it with this count
  // instead of expecting a fixed number.
  const std::size_t listening = MoneyManager::scenarioPathChangeNotify.Count();
  scene->Destroy(area.object);
  // The count is read after one more frame, which gives the destruction time to take effect.
  Frames(1);
  EXPECT_EQ(MoneyManager::scenarioPathChangeNotify.Count(), listening - 1);
  // Raises the event once more: an area still subscribed would now be called after its
  // destruction.
  wallet->ScenarioPathChanged();
}

// Three queue points where the queue size could reach ten.
class ShortQueueScenarioTest : public ScenarioTest {
 protected:
  ShortQueueScenarioTest() : ScenarioTest(10, 3) {}
};

TEST_F(ShortQueueScenarioTest, TooFewQueuePointsAreReportedAndTheLineStopsAtThem) {
  // Must exist before SetUp, which is when the shortage is reported.
  LogCapture capture;
  SetUp(area);
  EXPECT_EQ(capture.Count("Scenario doesn't have enough queue points _ Oil Station"), 1);
  // Allows five in the queue, more than the three points can hold, so the fourth soldier can only
  // be refused for want of a point.
  data().queueSize.level = 5;
  std::vector<Soldier> waiting;
  for (int i = 0; i < 4; ++i)
    waiting.push_back(MakeSoldier({0, 0, -20}));
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(s().TryToAddCharacter(*waiting[i].character)) << i;
  EXPECT_FALSE(s().TryToAddCharacter(*waiting[3].character));
}

}  // namespace
}  // namespace garrison
