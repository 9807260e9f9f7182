/*
 * Checks the graduation stage: characters take its spaces in order, and an arrival that finds them
 * full makes the whole group graduate before it takes the first space itself. Arrive sends one
 * soldier to the pool and remembers it, so that the tests can follow each graduate by its order of
 * arrival. Payment, trip counts, confetti and the veterans of a challenge are all read off after
 * such an arrival.
 */
#include "world/VisitorsPool.h"

#include <gtest/gtest.h>

#include "platform/ParticleSystem.h"
#include "progression/ArrivalsTestSupport.h"
#include "progression/GoalManager.h"

namespace garrison {
namespace {

// A stage of three spaces (and a fourth, inactive, that is no space), each
// with a marker child, and two confetti effects.
class VisitorsPoolTest : public ArrivalsTest {
 protected:
  VisitorsPoolTest() {
    GameObject* stage = scene->CreateGameObject("Graduation");
    GameObject* holder = scene->CreateGameObject("Spaces", stage->transform());
    for (int i = 0; i < 4; ++i) {
      Waypoint* space =
          MakeWaypoint("Space" + std::to_string(i), {2.0f * static_cast<float>(i), 0, 10}, holder);
      markers.push_back(scene->CreateGameObject("Marker", space->transform()));
      // Switched off before the pool runs its first frame, since the pool gathers its spaces then.
      if (i == 3) space->gameObject()->SetActive(false);
    }
    GameObject* confetties = scene->CreateGameObject(VisitorsPool::kConfettiesName, stage->transform());
    for (int i = 0; i < 2; ++i) {
      auto* effect =
          scene->CreateGameObject("Burst", confetties->transform())->AddComponent<ParticleSystem>();
      // Kept silent from the start, so an effect found playing later can only have been started by
      // a graduation.
      effect->playOnAwake = false;
      effect->Stop();
      confetti.push_back(effect);
    }
    pool = stage->AddComponent<VisitorsPool>();
    pool->spacesHolder = holder;
    pool->entryPoint = MakeWaypoint("StageEntry", {0, 0, 5}, stage);
    // One frame lets the pool start up and fill `spaces`, which Taken and the tests index.
    Frames(1);
  }
  // Must be called only while the pool is expected to accept someone, as a refusal fails the test.
  // The order of `graduates` is the order of arrival.
  Character& Arrive() {
    Character& c = *MakeSoldier({0, 0, 5}).character;
    graduates.push_back(&c);
    EXPECT_TRUE(pool->TryToAddCharacter(c));
    return c;
  }
  bool Taken(int i) const { return !pool->spaces[static_cast<std::size_t>(i)].isFree; }

  VisitorsPool* pool = nullptr;
  std::vector<GameObject*> markers;
  std::vector<ParticleSystem*> confetti;
  std::vector<Character*> graduates;
};

TEST_F(VisitorsPoolTest, GraduatesFillTheSpacesInOrderAndTheFullGroupGraduatesWhenTheNextArrives) {
  ASSERT_EQ(pool->spaces.size(), 3u);  // the inactive child is no space
  EXPECT_FALSE(markers[0]->activeSelf());
  // The marker of the inactive child keeps its own active flag, which shows that the pool hides
  // markers only for the spaces it uses.
  EXPECT_TRUE(markers[3]->activeSelf());
  const MoneyUnit before = wallet->money;

  for (int i = 0; i < 3; ++i) {
    Character& c = Arrive();
    EXPECT_EQ(c.GetWaypoint(), pool->spaces[static_cast<std::size_t>(i)].waypoint);
    EXPECT_EQ(c.CurrentState(), &c.WalkingState);
    EXPECT_TRUE(Taken(i));
  }
  EXPECT_EQ(router->finished, 0);
  EXPECT_EQ(wallet->money, before);

  // Read before the fourth arrival, as that call already pays out the first group.
  const MoneyUnit price = catalogue->GetGraduationPrice();
  Character& fourth = Arrive();
  EXPECT_EQ(router->finished, 3);
  for (int i = 0; i < 3; ++i) {
    const Character& graduate = *graduates[static_cast<std::size_t>(i)];
    EXPECT_EQ(graduate.CurrentState(), &graduate.FinishedScenarioState);
  }
  // Each graduate paid once, every credit counted twice.
  MoneyUnit expected = before;
  for (int credit = 0; credit < 6; ++credit)
    expected = expected + price;
  EXPECT_EQ(wallet->money, expected);
  EXPECT_EQ(TripStatistics::Counts().graduated, 3);
  for (const ParticleSystem* effect : confetti)
    EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(fourth.GetWaypoint(), pool->spaces[0].waypoint);
  EXPECT_TRUE(Taken(0));
  EXPECT_FALSE(Taken(1));
  EXPECT_FALSE(Taken(2));

  Character& fifth = Arrive();
  // The fourth and fifth soldiers have overwritten the names in spaces 0 and 1, while space 2 is
  // free but still holds the third graduate.
  EXPECT_EQ(fifth.GetWaypoint(), pool->spaces[1].waypoint);
  // A space names its last graduate until it is taken again.
  EXPECT_TRUE(pool->Contains(*graduates[2]));
  EXPECT_FALSE(pool->Contains(*graduates[1]));
  EXPECT_FALSE(pool->Contains(*graduates[0]));
}

TEST_F(VisitorsPoolTest, GraduatesEarnTheGraduationBonusAndAreVeteransOfARunningChallenge) {
  GoalManager* goal = scene->CreateGameObject("Goal")->AddComponent<GoalManager>();
  Frames(1);
  bigUpgrades->levels[static_cast<std::size_t>(BigUpgradeType::GraduationBonus)] = 2;
  // The fourth arrival graduates the first three and stays behind in space 0.
  for (int i = 0; i < 4; ++i)
    Arrive();
  EXPECT_EQ(goal->currentVeterans, 0) << "no challenge runs";

  goal->OnTakeChallenge();
  const MoneyUnit before = wallet->money;
  // Two more fill spaces 1 and 2, and the third sets off the graduation. The group includes the
  // soldier who came before the challenge began, so veterans are counted when they graduate, not
  // when they arrive.
  for (int i = 0; i < 3; ++i)
    Arrive();
  EXPECT_EQ(goal->currentVeterans, 3);
  // Three graduates, each credited twice with 21, make 126.
  EXPECT_EQ(wallet->money, before + MoneyUnit::Init("expected", 6.0 * 21.0)) << "50 / 2.6 x 1.1 = 21 each";
}

TEST_F(VisitorsPoolTest, ChangedStateOnlyLogsWhetherTheSpaceWasFree) {
  LogCapture capture;
  pool->ChangedState(1);
  Arrive();
  Arrive();
  // Space 1 is taken by now, so this call logs the busy message. Index 7 lies past the three
  // spaces and must add to neither count.
  pool->ChangedState(1);
  pool->ChangedState(7);
  EXPECT_EQ(capture.Count("Free shit taken"), 1);
  EXPECT_EQ(capture.Count("changed state already busy"), 1);
}

TEST_F(VisitorsPoolTest, AStageWithoutSpacesSaysSoAndTakesNobody) {
  // Set up before the frame in which the pool starts, or the message would be missed.
  LogCapture capture;
  GameObject* bare = scene->CreateGameObject("Bare stage");
  auto* empty = bare->AddComponent<VisitorsPool>();
  Frames(1);
  EXPECT_EQ(capture.Count("Graduation pool \"Bare stage\" has no spaces; it takes nobody"), 1);
  Character& c = *MakeSoldier({0, 0, 0}).character;
  EXPECT_FALSE(empty->TryToAddCharacter(c));
}

}  // namespace
}  // namespace garrison
