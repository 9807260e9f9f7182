/*
 * Follows one soldier through its states: walking to a place, moving up in the queue, idling,
 * entering a path, being busy, finishing and leaving at the exit. The place, coordinator, boosts
 * and upgrades are fixture objects whose fields and callbacks each test sets before it triggers a
 * transition. Some effects come within the call, such as a new state or path, while others need
 * frames, so tests either check at once or wait for a state. A next scenario, exit or waypoint is
 * set before the transition that walks to it.
 */
#include "world/Character.h"

#include <gtest/gtest.h>

#include "platform/SceneTestSupport.h"
#include "world/WorldTestSupport.h"

namespace garrison {
namespace {

// A soldier at the origin, a place whose entry is 10 m east and whose queue
// point is 2 m further, and an exit 10 m west. Navigation is straight-line.
class CharacterTest : public WorldTest {
 protected:
  CharacterTest() {
    place.entry = MakeWaypoint("Entry", {10, 0, 0});
    place.inside = MakeWaypoint("QueuePoint", {12, 0, 0});
    exit = MakeWaypoint("Exit", {-10, 0, 0});
    soldier = MakeSoldier({0, 0, 0});
    Frames(1);
  }

  Character& c() { return *soldier.character; }
  // The states are members of the character, so comparing addresses tells which one is current,
  // and only for this soldier.
  bool In(const CharacterBaseState& state) { return c().CurrentState() == &state; }
  // The result tells whether the state was reached. Callers assert it, because later checks mean
  // nothing if the soldier never got there.
  bool WaitFor(const CharacterBaseState& state) {
    return FramesUntil([&] { return In(state); });
  }
  // Busy at the start of a path: the agent is disabled, as after a real spell.
  void MakeBusy() {
    c().TransitionToState(c().OccupiedState);
    c().StartCountdown();
  }
  Vector3 Position() const { return soldier.object->transform()->position(); }

  PlaceDouble place;
  Waypoint* exit = nullptr;
  Soldier soldier;
};

TEST_F(CharacterTest, AWalkerJoinsItsPlaceOnArrivalAndStandsIdleInTheQueue) {
  c().SetNextScenario(&place);
  c().TransitionToState(c().WalkingState);
  EXPECT_EQ(soldier.animator->CurrentState(), "_WalkingWithoutRifle");
  // Sent walking with its agent still enabled, the soldier keeps its speed.
  EXPECT_FLOAT_EQ(soldier.agent->speed(), 3.5f);
  EXPECT_FALSE(c().CanStartScenario());

  ASSERT_TRUE(WaitFor(c().WalkingInQueueState));
  EXPECT_TRUE(Near({10, 0, 0}, Position(), 0.1f));  // one frame on toward the queue point
  EXPECT_TRUE(place.Contains(c()));
  // Joining swaps the soldier's target from the entry to the queue point that the place assigned.
  EXPECT_EQ(c().GetWaypoint(), place.inside);

  ASSERT_TRUE(WaitFor(c().IdleState));
  EXPECT_TRUE(Near({12, 0, 0}, Position()));
  EXPECT_TRUE(c().CanStartScenario());
  EXPECT_EQ(soldier.animator->CurrentState(), "_IdleStandingWithoutRifle");
  EXPECT_EQ(router->failed, 0);
}

TEST_F(CharacterTest, ARefusedWalkerIsRoutedByTheCoordinatorAndLeavesTheBaseAtTheExit) {
  place.hasRoom = false;
  // Called when the place turns the soldier away on arrival. The exit must be set before the
  // transition, since walking needs its destination.
  router->onFailed = [this](Character& refused) {
    refused.SetExit(exit);
    refused.TransitionToState(refused.WalkingState);
  };
  // Filled beforehand, so that the empty list at the end shows that leaving the base cleared it.
  c().visitedScenarios = {3, 1};
  c().SetNextScenario(&place);
  c().TransitionToState(c().WalkingState);

  ASSERT_TRUE(FramesUntil([&] { return !soldier.object->activeSelf(); }));
  EXPECT_EQ(router->failed, 1);
  EXPECT_EQ(c().GetCurentScenario(), nullptr);
  EXPECT_TRUE(c().visitedScenarios.empty());
  EXPECT_TRUE(Near({-10, 0, 0}, Position()));
}

TEST_F(CharacterTest, AnIdleSoldierWhoseQueueMovesOnWalksUpAndTurnsTheWayItsPointFaces) {
  c().SetNextScenario(&place);
  c().TransitionToState(c().WalkingState);
  ASSERT_TRUE(WaitFor(c().IdleState));

  Waypoint* ahead = MakeWaypoint("QueuePointAhead", {14, 0, 0});
  // A yaw of 180 degrees faces -z, the direction checked at the end.
  ahead->transform()->SetEulerAngles({0, 180, 0});
  c().SetWaypoint(ahead);
  // An idle soldier notices its new waypoint during a frame, not within SetWaypoint.
  Frames(1);
  EXPECT_TRUE(In(c().WalkingInQueueState));
  ASSERT_TRUE(WaitFor(c().IdleState));
  EXPECT_TRUE(Near({14, 0, 0}, Position()));

  // The turn takes time after arrival, so it gets two seconds to come within tolerance.
  Frames(120);
  EXPECT_TRUE(Near({0, 0, -1}, soldier.object->transform()->forward(), 0.02f));
}

TEST_F(CharacterTest, AnIdleGraduatePlaysItsSpacesAnimationAndAPlainSpaceKeepsTheIdleOne) {
  const struct {
    const char* animation;
    // An empty animation name on the waypoint means that the ordinary idle animation stays.
    const char* expected;
  } cases[] = {{"Cheer", "Cheer"}, {"", "_IdleStandingWithoutRifle"}};
  for (const auto& test : cases) {
    place.inside->animationState = test.animation;
    c().isGraduation = true;
    c().SetWaypoint(place.inside);
    c().TransitionToState(c().WalkingInQueueState);
    ASSERT_TRUE(WaitFor(c().IdleState)) << test.animation;
    Frames(2);
    EXPECT_EQ(soldier.animator->CurrentState(), test.expected) << test.animation;
  }
}

TEST_F(CharacterTest, ASoldierTakenIntoAPathStartsItsSpellWhenItReachesTheStart) {
  c().SetWaypoint(place.inside);
  // This state walks to the waypoint like the others; the spell, with its timer at zero and the
  // agent disabled, begins only on arrival.
  c().TransitionToState(c().InScenarioState);
  EXPECT_EQ(soldier.animator->CurrentState(), "_WalkingWithoutRifle");
  ASSERT_TRUE(WaitFor(c().OccupiedState));
  EXPECT_TRUE(Near({12, 0, 0}, Position()));
  EXPECT_FLOAT_EQ(c().GetEllapsedTime(), 0.0f);
  EXPECT_TRUE(soldier.background->activeSelf());
  EXPECT_FALSE(soldier.agent->enabled());
  EXPECT_EQ(soldier.animator->CurrentState(), "_IdleStandingWithoutRifle");
}

TEST_F(CharacterTest, TheBusyTimerRunsOneTwoFiveOrSixTimesAsFastAndStandsStillWithoutFocus) {
  const struct {
    bool doubleTraining;
    bool fiveTimes;
    bool skipFrame;
    // The boosts add up rather than multiply: doubling adds 1 and the fivefold boost adds 4, so
    // both give 1 + 1 + 4 = 6, not 10. A skipped frame overrides them and adds nothing.
    float factor;
  } cases[] = {{false, false, false, 1},
               {true, false, false, 2},
               {false, true, false, 5},
               {true, true, false, 6},
               {true, true, true, 0}};
  for (const auto& test : cases) {
    // Each round has to start from zero elapsed time. Six frames are 0.1 s, so a factor of 6 must
    // read 0.6.
    MakeBusy();
    boosts->doubleTraining = test.doubleTraining;
    catalogue->fiveTimesTraining = test.fiveTimes;
    router->skipFrame = test.skipFrame;
    Frames(6);
    EXPECT_NEAR(c().GetEllapsedTime(), test.factor * 6.0f / 60.0f, 1e-5f)
        << test.doubleTraining << test.fiveTimes << test.skipFrame;
    EXPECT_TRUE(soldier.background->activeSelf());
  }
}

TEST_F(CharacterTest, FinishingHandsTheSoldierToTheCoordinatorWhichTransitionsItAgainInside) {
  const CharacterBaseState* stateInside = nullptr;
  // Runs while the transition to the finished state is still under way. The soldier is already in
  // that state here, and the walking state chosen inside must survive when the outer call returns.
  router->onFinished = [&](Character& done) {
    stateInside = done.CurrentState();
    done.SetNextScenario(&place);
    done.TransitionToState(done.WalkingState);
  };
  MakeBusy();
  // A partly filled bar makes the later reset to zero visible.
  c().UpdateProgress(0.7f);
  c().TransitionToState(c().FinishedScenarioState);

  EXPECT_EQ(router->finished, 1);
  EXPECT_EQ(stateInside, &c().FinishedScenarioState);
  EXPECT_TRUE(In(c().WalkingState));
  EXPECT_EQ(soldier.animator->CurrentState(), "_WalkingWithoutRifle");
  EXPECT_FLOAT_EQ(soldier.bar->fillAmount(), 0.0f);
  EXPECT_TRUE(soldier.agent->enabled());
  EXPECT_TRUE(soldier.agent->hasPath());
  // The bar is emptied within the transition, but its background disappears only with a frame.
  Frames(1);
  EXPECT_FALSE(soldier.background->activeSelf());
  ASSERT_TRUE(WaitFor(c().WalkingInQueueState));
}

TEST_F(CharacterTest, WalkingAfterASpellStartsAtTwoMetresASecondRaisedByTheMovementUpgrade) {
  const struct {
    int level;
    // Each level adds 0.1 m/s to the base of 2: level 5 gives 2.5 and level 20 gives 4.
    float speed;
  } cases[] = {{0, 2.0f}, {5, 2.5f}, {20, 4.0f}};
  for (const auto& test : cases) {
    bigUpgrades->levels[static_cast<std::size_t>(BigUpgradeType::HumanoidSpeed)] = test.level;
    // The spell matters here: it disables the agent, and walking on from that sets the speed. A
    // soldier whose agent is still enabled keeps the speed it had.
    MakeBusy();
    c().SetNextScenario(&place);
    c().TransitionToState(c().WalkingState);
    EXPECT_FLOAT_EQ(soldier.agent->speed(), test.speed) << test.level;
    EXPECT_TRUE(soldier.agent->hasPath()) << test.level;
  }
}

TEST_F(CharacterTest, AHidingWaypointDeactivatesTheSoldierAndAVisibleOneBringsItBack) {
  Waypoint* hidden = MakeWaypoint("IntoTheTent", {5, 0, 0});
  hidden->makeInvisible = true;
  // Both the hiding and the return happen inside SetWaypoint, so no frame is stepped. The return
  // also has to give the soldier a path again.
  c().SetWaypoint(hidden);
  EXPECT_FALSE(soldier.object->activeSelf());
  c().SetWaypoint(place.inside);
  EXPECT_TRUE(soldier.object->activeSelf());
  EXPECT_TRUE(soldier.agent->hasPath());
  EXPECT_TRUE(Near({12, 0, 0}, c().destination()));
}

TEST_F(CharacterTest, PayShowsTheSoldierAgainCreditsTheWalletTwiceAndShowsTheAmount) {
  c().SetVisualPartsActive(false);
  const MoneyUnit before = wallet->money;
  c().MadeMoney(MoneyUnit::Init(50.0, 0));
  for (GameObject* part : soldier.parts) {
    EXPECT_TRUE(part->activeSelf()) << part->name;
  }
  // The wallet gains 100 for a payment of 50, while the label shows the amount before doubling.
  EXPECT_TRUE(wallet->money == before + MoneyUnit::Init(100.0, 0));
  EXPECT_EQ(soldier.label->text, "+50");
  EXPECT_TRUE(soldier.money->isPlaying());
}

TEST_F(CharacterTest, BeforeItsFirstFrameASoldierHidesItsGunsAndReportsAMissingAgent) {
  LogCapture capture;
  Soldier armed = MakeSoldier({1, 0, 0});
  GameObject* rifle = scene->CreateGameObject("Rifle", armed.parts[0]->transform());
  // Assigned before the first frame, which is when the guns are hidden and entered in the
  // dictionary under their object names.
  armed.character->guns = {rifle};
  // Has a character but no navigation agent, and must account for the single message.
  GameObject* lost = scene->CreateGameObject("LostSoldier");
  lost->AddComponent<Character>();
  Frames(1);
  EXPECT_FALSE(rifle->activeSelf());
  EXPECT_EQ(armed.character->gunsDict.at("Rifle"), rifle);
  EXPECT_EQ(capture.Count("Navigation mesh is empty"), 1);
}

TEST_F(CharacterTest, ATemplateWhoseAnimatorSitsOnItsModelNamesItAndThatAnimatorPlays) {
  Soldier modelled = MakeSoldier({0, 0, 3}, true);
  Frames(1);
  modelled.character->TransitionToState(modelled.character->WalkingState);
  EXPECT_EQ(modelled.character->animator, modelled.animator);
  EXPECT_EQ(modelled.animator->CurrentState(), "_WalkingWithoutRifle");
}

TEST_F(CharacterTest, ResetClearsTheDisplayAndTheGraduationButKeepsTheVisitedAreas) {
  c().ShowNoPlace();
  c().MadeMoney(MoneyUnit::Init(5.0, 0));
  c().isGraduation = true;
  c().visitedScenarios = {2};
  c().Reset();
  EXPECT_FALSE(soldier.noPlace->activeSelf());
  EXPECT_EQ(soldier.label->text, "");
  EXPECT_FALSE(c().isGraduation);
  // Reset leaves this list alone; it is emptied when a soldier leaves the base.
  EXPECT_EQ(c().visitedScenarios, std::vector<int>{2});
}

}  // namespace
}  // namespace garrison
