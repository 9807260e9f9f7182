/*
 * Follows soldiers from choosing a gate to finishing the check-in at its desk. The first half
 * fills gate lines by hand and asks the reception to place a newcomer, which depends on line
 * lengths, free places, opened gates and the time left on the free pass. The second half runs one
 * gate frame by frame and records when each soldier finishes. The free pass changes both halves,
 * and differently when it has time to spare than when it is about to end.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <map>

#include "platform/Random.h"
#include "platform/SceneTestSupport.h"
#include "progression/ArrivalsTestSupport.h"

namespace garrison {
namespace {

class ReceptionTest : public ArrivalsTest {
 protected:
  void Build(const std::vector<int>& points, int opened) {
    reception = MakeReception(points, opened);
    Frames(1);
  }
  ScenarioQueue& Gate(int i) { return *gates[static_cast<std::size_t>(i)].gate; }
  void Fill(int gate, int count) {
    for (int i = 0; i < count; ++i)
      Queue(Gate(gate));
  }
  // The gate whose line holds the soldier; -1 for none.
  int GateOf(Character& soldier) {
    // Searches the gates themselves, because the reception's own Contains leaves out gates that
    // are not opened.
    for (std::size_t i = 0; i < gates.size(); ++i) {
      if (gates[i].gate->Contains(soldier)) return static_cast<int>(i);
    }
    return -1;
  }
  Character& Newcomer() { return *MakeSoldier({0, 0, -20}).character; }

  QueuesBundle* reception = nullptr;
};

// --- choosing a gate -------------------------------------------------------------

struct GateChoice {
  std::array<int, 3> lines;
  float freePass;  // seconds left
  int expectedGate;
  // Whether the pick pulls the offer timer from 7150 down to 5 seconds.
  bool offerBroughtForward;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GateChoice. It makes a failing row readable.
void PrintTo(const GateChoice& c, std::ostream* os) {
  *os << "lines " << c.lines[0] << "," << c.lines[1] << "," << c.lines[2] << ", free pass " << c.freePass
      << " s: gate " << c.expectedGate << (c.offerBroughtForward ? ", offer brought forward" : "");
}

class GateChoiceTest : public ReceptionTest, public ::testing::WithParamInterface<GateChoice> {};

TEST_P(GateChoiceTest, ANewcomerJoinsTheFirstShortestLineAndCrowdedPicksBringTheFreePassForward) {
  const GateChoice& c = GetParam();
  // Twelve points per gate keep even the line of nine below full, so length alone decides and the
  // fallback for full gates stays out of play.
  Build({12, 12, 12}, 3);
  for (int g = 0; g < 3; ++g)
    Fill(g, c.lines[static_cast<std::size_t>(g)]);
  FreePass() = c.freePass;
  FreePassOffer() = 7150.0f;

  Character& soldier = Newcomer();
  EXPECT_TRUE(reception->TryToAddCharacter(soldier));
  EXPECT_EQ(GateOf(soldier), c.expectedGate);
  EXPECT_EQ(FreePassOffer(), c.offerBroughtForward ? 5.0f : 7150.0f);
  EXPECT_TRUE(reception->Contains(soldier));
}

INSTANTIATE_TEST_SUITE_P(Lines, GateChoiceTest,
                         ::testing::Values(GateChoice{{2, 0, 0}, 0.0f, 1, false},
                                           GateChoice{{7, 6, 9}, 0.0f, 1, true},
                                           // Only picks count, not the lines passed over.
                                           GateChoice{{2, 7, 9}, 0.0f, 0, false},
                                           GateChoice{{6, 7, 9}, 0.0f, 0, true},
                                           // A free pass ending soon draws no gates.
                                           GateChoice{{2, 0, 0}, 3.0f, 1, false}));

TEST_F(ReceptionTest, AFullPickFallsBackToGateZeroAndTwoFullGatesRefuse) {
  Build({4, 2}, 2);
  // Gate 0 holds 3 of 4 and gate 1 holds 2 of 2. The first newcomer takes the last place at gate
  // 0; for the second, both the pick and the fallback are full.
  Fill(0, 3);
  Fill(1, 2);
  Character& first = Newcomer();
  EXPECT_TRUE(reception->TryToAddCharacter(first));  // gate 1 is shortest, but full
  EXPECT_EQ(GateOf(first), 0);

  Character& second = Newcomer();
  EXPECT_FALSE(reception->TryToAddCharacter(second));
  EXPECT_EQ(GateOf(second), -1);
  EXPECT_EQ(Gate(0).GetQueueSize(), 4);
}

TEST_F(ReceptionTest, AFreePassWithTimeToSpareDrawsAnOpenedGateWhateverTheLines) {
  Build({25, 25, 25, 25}, 3);
  // Choosing by length would never reach gate 0: twelve newcomers spread over gates 1 and 2 make
  // at most six each, below nine. Even all twelve at gate 0 make 21 of 25 places, so no draw can
  // meet a full gate.
  Fill(0, 9);
  FreePass() = 20.0f;
  // A fixed seed makes the draws repeatable, so the test cannot fail by chance.
  Random::InitState(7);
  std::map<int, int> joined;
  for (int i = 0; i < 12; ++i) {
    Character& soldier = Newcomer();
    ASSERT_TRUE(reception->TryToAddCharacter(soldier));
    ++joined[GateOf(soldier)];
  }
  EXPECT_GT(joined[0], 0);  // the shortest line would never be gate 0's
  EXPECT_GT(joined[1] + joined[2], 0);
  EXPECT_EQ(joined.count(3), 0u);  // closed
}

TEST_F(ReceptionTest, OnlyOpenedGatesCountForContains) {
  Build({4, 4}, 1);
  Character* waiting = Queue(Gate(1));
  EXPECT_FALSE(reception->Contains(*waiting));
  OpenGates(2);
  EXPECT_TRUE(reception->Contains(*waiting));
}

TEST_F(ReceptionTest, OpeningAGateShowsItsDeskForGoodAndTheReceptionStopsListeningWhenDestroyed) {
  Build({4, 4, 4}, 1);
  EXPECT_TRUE(gates[0].props->activeSelf());
  EXPECT_FALSE(gates[1].props->activeSelf());
  EXPECT_FALSE(gates[2].props->activeSelf());

  OpenGates(2);
  wallet->QueueNumberChanged();
  EXPECT_TRUE(gates[1].props->activeSelf());
  EXPECT_FALSE(gates[2].props->activeSelf());

  // Lowering the count and announcing it again shows that a desk once revealed is not hidden.
  OpenGates(1);
  wallet->QueueNumberChanged();
  EXPECT_TRUE(gates[1].props->activeSelf());

  // The event is static and may have other listeners, so the test checks for a drop of one instead
  // of a fixed number. Raising it afterwards must not reach the destroyed reception.
  const std::size_t listeners = MoneyManager::queueNumberChangeNotify.Count();
  scene->DestroyImmediate(reception->gameObject());
  EXPECT_EQ(MoneyManager::queueNumberChangeNotify.Count(), listeners - 1);
  wallet->QueueNumberChanged();
}

// --- checking in --------------------------------------------------------------------

class CheckInTest : public ReceptionTest {
 protected:
  CheckInTest() {
    Build({6}, 1);
    Gate(0).path->In->animationState = "_CheckIn";
    router->onFinished = [this](Character& c) { finishedAt[&c] = steps; };
  }
  // Counts frames along with running them, so a duration is a difference of steps divided by 60.
  void Step() {
    ++steps;
    loop.Step(1.0f / 60.0f);
  }
  // Each soldier owns its state objects, so comparing addresses tells which state this soldier is
  // in.
  bool Busy(const Character& c) const { return c.CurrentState() == &c.OccupiedState; }
  const MoneyUnit& Money() const { return wallet->money; }

  int steps = 0;
  std::map<const Character*, int> finishedAt;
};

TEST_F(CheckInTest, AGateChecksInOneSoldierAtATimeAgainstItsCheckInTime) {
  ASSERT_DOUBLE_EQ(Gate(0).speed->GetValue(), 12.0);
  const MoneyUnit before = Money();
  Character* first = Queue(Gate(0));
  Character* second = Queue(Gate(0));
  ASSERT_TRUE(FramesUntil([&] { return Busy(*first); }));
  const int started = steps;

  // 360 frames are 6 of the 12 seconds, hence a progress image filled to one half.
  for (int i = 0; i < 360; ++i)
    Step();
  EXPECT_NEAR(first->progressImage->fillAmount(), 0.5f, 0.01f);
  EXPECT_TRUE(Near({0, 0, 2}, first->transform()->position(), 0.05f));
  EXPECT_EQ(first->animator->CurrentState(), "_CheckIn");
  EXPECT_TRUE(Near(math::kForward, first->transform()->forward(), 1e-3f));
  EXPECT_EQ(Gate(0).inProgressList.size(), 1u);
  EXPECT_EQ(Gate(0).GetQueueSize(), 1);  // the second waits for the desk

  // The limit of 1000 frames, over 16 seconds, turns a check-in that never ends into a failure
  // instead of a hang.
  while (finishedAt.empty() && steps < started + 1000)
    Step();
  ASSERT_EQ(finishedAt.count(first), 1u);
  EXPECT_NEAR((finishedAt[first] - started) / 60.0, 12.0, 2.0 / 60.0);
  EXPECT_EQ(first->CurrentState(), &first->FinishedScenarioState);
  EXPECT_EQ(TripStatistics::Counts().checkedIn, 1);
  EXPECT_EQ(Money(), before);  // a normal check-in earns nothing

  ASSERT_TRUE(FramesUntil([&] { return Busy(*second); }));
}

TEST_F(CheckInTest, TheReceptionSpeedUpgradeShortensTheCheckIn) {
  // The level is set before the soldier reaches the desk, so the whole check-in runs at the faster
  // rate.
  bigUpgrades->levels[static_cast<std::size_t>(BigUpgradeType::ReceptionSpeed)] = 4;
  Character* soldier = Queue(Gate(0));
  ASSERT_TRUE(FramesUntil([&] { return Busy(*soldier); }));
  const int started = steps;
  while (finishedAt.empty() && steps < started + 1000)
    Step();
  ASSERT_EQ(finishedAt.count(soldier), 1u);
  EXPECT_NEAR((finishedAt[soldier] - started) / 60.0, 10.0, 2.0 / 60.0) << "12 s / 1.2";
}

TEST_F(CheckInTest, AFreePassWithTimeToSpareLetsTheWholeLineThroughAndPaysEachCheckIn) {
  std::vector<Character*> waiting;
  for (int i = 0; i < 5; ++i)
    waiting.push_back(Queue(Gate(0)));
  const MoneyUnit before = Money();
  FreePass() = 30.0f;

  // One frame empties the line: all five head for the same desk point together, where a normal
  // gate would let in one.
  Step();
  EXPECT_EQ(Gate(0).GetQueueSize(), 0);
  ASSERT_EQ(Gate(0).inProgressList.size(), 5u);
  for (Character* c : waiting) {
    EXPECT_EQ(c->CurrentState(), &c->InScenarioState);
    EXPECT_EQ(c->GetWaypoint(), Gate(0).path->In);
  }

  std::map<const Character*, int> busyAt;
  while (finishedAt.size() < waiting.size() && steps < 600) {
    Step();
    for (Character* c : waiting) {
      // Keeps the first frame in which the soldier was seen at the desk. The check-in then has to
      // end exactly one frame later.
      if (Busy(*c) && busyAt.count(c) == 0) busyAt[c] = steps;
    }
  }
  ASSERT_EQ(finishedAt.size(), 5u);
  for (Character* c : waiting) {
    ASSERT_EQ(busyAt.count(c), 1u);
    EXPECT_EQ(finishedAt[c], busyAt[c] + 1);
  }
  EXPECT_EQ(Money(), before + MoneyUnit::Init(200.0, 0));  // 20 each, credited twice
  EXPECT_EQ(TripStatistics::Counts().checkedIn, 5);
}

TEST_F(CheckInTest, AFreePassEndingSoonStillServesOneAtATimeButEndsEachCheckInAtOnce) {
  Character* first = Queue(Gate(0));
  Character* second = Queue(Gate(0));
  const MoneyUnit before = Money();
  FreePass() = 5.0f;

  // 300 frames are 5 seconds, the length of the pass, so both soldiers must finish before it runs
  // out.
  while (finishedAt.size() < 2 && steps < 300) {
    Step();
    EXPECT_LE(Gate(0).inProgressList.size(), 1u);
  }
  ASSERT_EQ(finishedAt.size(), 2u);
  EXPECT_LT(finishedAt[first], finishedAt[second]);
  // Two check-ins at 20 each, credited twice, make 80: a pass about to end still pays even though
  // the line moves one by one.
  EXPECT_EQ(Money(), before + MoneyUnit::Init(80.0, 0));
}

}  // namespace
}  // namespace garrison
