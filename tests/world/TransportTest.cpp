/*
 * Exercises vehicles that carry queued soldiers along a waypoint route: which ones a capacity
 * level opens, how passengers board, when a ride starts, where it stands at a given moment and
 * what arrival pays. A test builds its rides first and then calls SetUpArea, which writes the
 * catalogue levels before the area is set up. From there it either sends soldiers and lets frames
 * run, or seats passengers directly and clears isFree to put the vehicle under way. In the second
 * case the first passenger's elapsed time acts as the ride's clock, so a test can jump along the
 * route by writing it.
 */
#include "world/TransportCoordinator.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/SceneTestSupport.h"
#include "world/AreaTestSupport.h"
#include "world/Scenario.h"

namespace garrison {
namespace {

// A ride area (catalogue area 0) whose vehicles wait at (0, 0, 10) and
// drive 20 m east; seat s sits 1 + s metres east of the vehicle. The
// coordinator's double sends finished passengers away to a far exit.
class TransportTest : public AreaTest {
 protected:
  TransportTest() {
    area = MakeArea("Villa Palmera", {0, 0, 0}, 0);
    exit = MakeWaypoint("Exit", {-40, 0, 0});
    router->onFinished = [this](Character& c) {
      c.SetExit(exit);
      c.TransitionToState(c.WalkingState);
    };
  }

  // Returned by value on purpose: a second AddRide may reallocate the vector, which would leave a
  // reference dangling, while the copy still points to the same scene objects.
  Ride AddRide(int seats, bool helicopter = false, int effects = 0) {
    rides.push_back(MakeRide(area, {{0, 0, 10}, {10, 0, 10}, {20, 0, 10}}, seats, helicopter, effects));
    return rides.back();
  }
  // Levels go in before SetUp. A test that changes the capacity afterwards has to announce it
  // through the wallet's ScenarioPathChanged. The default trip of 100 s is long enough that a ride
  // does not arrive during the boarding checks.
  void SetUpArea(int capacity, double tripSeconds = 100.0) {
    catalogue->scenarios[0].capacity.level = capacity;
    catalogue->scenarios[0].speed.value = tripSeconds;
    catalogue->scenarios[0].queueSize.level = 10;
    SetUp(area);
  }
  // Passengers already in their seats, as if they had boarded and sat down.
  std::vector<Soldier> Seat(Ride& ride, int count) {
    // Fills seats from 0 upwards, so pathIndex equals the position in agentsInProgress and entry 0
    // is the passenger in seat 0. The count must not exceed the ride's seats, as the index is
    // unchecked. The vehicle's isFree is left alone, so the caller decides whether the ride has
    // begun.
    std::vector<Soldier> seated;
    for (int seat = 0; seat < count; ++seat) {
      Soldier s = MakeSoldier(ride.seats[static_cast<std::size_t>(seat)]->In->position());
      s.character->pathIndex = seat;
      ride.vehicle->agentsInProgress.push_back(s.character);
      s.character->TransitionToState(s.character->OccupiedState);
      s.character->StartCountdown();
      seated.push_back(s);
    }
    return seated;
  }
  // Counts passengers from the moment a vehicle lists them, which includes those still walking to
  // their seats.
  std::size_t Aboard() const {
    std::size_t n = 0;
    for (const Ride& r : rides)
      n += r.vehicle->agentsInProgress.size();
    return n;
  }
  // Two passengers are expected to bring in 4 times the area's value, four passengers 8 times.
  MoneyUnit Pay(int passengers) {
    return MoneyUnit::Init("expected", 2.0 * passengers * area.data().value.GetValue());
  }

  Area area;
  Waypoint* exit = nullptr;
  std::vector<Ride> rides;
};

TEST_F(TransportTest, SetupHangsTheSeatsUnderTheVehicleAndParksItAtTheStart) {
  Ride ride = AddRide(2, false, 2);
  // Only the body is moved here, before setup. Seat 0's entry point starts at x = 1, so parking
  // the body back at x = 0 shifts the attached seat by -5, to x = -4.
  ride.body->transform()->SetPosition({5, 0, 10});
  SetUpArea(1);
  EXPECT_EQ(ride.vehicle->linkedPathsCount, 2);
  EXPECT_EQ(ride.vehicle->agentsPaths, ride.seats);
  EXPECT_EQ(ride.seats[0]->transform()->parent()->parent(), ride.body->transform());
  EXPECT_TRUE(Near({0, 0, 10}, ride.body->transform()->position()));
  EXPECT_TRUE(Near({-4, 0, 9}, ride.seats[0]->In->position()));  // moved along with it
  for (ParticleSystem* effect : ride.effects)
    EXPECT_FALSE(effect->gameObject()->activeSelf());
  // The spinning parts are looked up in the first frame, so the pointers are checked only after
  // one has run.
  Frames(1);
  EXPECT_NE(ride.vehicle->vehicle, nullptr);
  EXPECT_EQ(ride.vehicle->helicopter, nullptr);
}

TEST_F(TransportTest, EachCapacityLevelPutsTheVehiclesItReachesInService) {
  AddRide(2);
  AddRide(2);
  SetUpArea(0);
  const struct {
    int capacity;
    bool first, second;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, false}, {3, true, true}, {5, true, true}};
  // A vehicle opens once the capacity exceeds the seats of those before it. With two seats each,
  // levels 1 and 2 need only the first, level 3 opens the second, and level 5, above the four
  // seats present, still opens both.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capacity);
    area.data().capacity.level = c.capacity;
    wallet->ScenarioPathChanged();
    EXPECT_EQ(rides[0].vehicle->isOpened, c.first);
    EXPECT_EQ(rides[0].body->activeSelf(), c.first);
    EXPECT_EQ(rides[1].vehicle->isOpened, c.second);
    EXPECT_EQ(rides[1].body->activeSelf(), c.second);
  }
}

TEST_F(TransportTest, CapacityThreeBoardsTwoInTheFirstVehicleAndOneInTheSecond) {
  AddRide(2);
  AddRide(2);
  SetUpArea(3);
  for (int i = 0; i < 5; ++i)
    SendSoldier(area);
  ASSERT_TRUE(FramesUntil([&] { return Aboard() == 3; }));
  // Extra time in which a fourth soldier would board if the limit of 3 were not kept; the other
  // two must still be queueing.
  loop.RunFor(5.0);
  EXPECT_EQ(rides[0].vehicle->agentsInProgress.size(), 2u);
  EXPECT_EQ(rides[1].vehicle->agentsInProgress.size(), 1u);
  EXPECT_EQ(area.queue->GetCount(), 2);
  const Character& second = *rides[0].vehicle->agentsInProgress[1];
  EXPECT_EQ(second.pathIndex, 1);
  EXPECT_EQ(second.GetWaypoint(), rides[0].seats[1]->In);
}

TEST_F(TransportTest, AVehicleWaitsForItsLastPassengerWithTheSeatedOnesClocksAtZero) {
  Ride ride = AddRide(2);
  SetUpArea(2);
  Soldier seated = Seat(ride, 1)[0];
  Soldier walking = MakeSoldier({0, 0, -10});
  ride.vehicle->agentsInProgress.push_back(walking.character);
  walking.character->pathIndex = 1;
  walking.character->SetWaypoint(ride.seats[1]->In);
  walking.character->TransitionToState(walking.character->InScenarioState);

  // The walker has about 19 m to cover at 3.5 m/s, over 5 s, so it is still on its way throughout
  // this one second.
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    ASSERT_TRUE(ride.vehicle->isFree);
    // One frame of slack, since the clock may advance by a frame before the waiting vehicle sets
    // it back.
    ASSERT_LE(seated.character->ellapsedTime, 1.0f / 60.0f + 1e-6f);
  }
  ASSERT_TRUE(FramesUntil([&] { return !ride.vehicle->isFree; }));
  EXPECT_EQ(walking.character->CurrentState(), &walking.character->OccupiedState);
}

TEST_F(TransportTest, HalfTheTripPutsTheVehicleAndEverySeatHalfway) {
  Ride ride = AddRide(2);
  SetUpArea(2, 20.0);
  std::vector<Soldier> aboard = Seat(ride, 2);
  ride.vehicle->isFree = false;
  // Only the first passenger's clock is written: 10 of 20 s is half the trip. The second
  // passenger's bar is checked below to show that it follows this clock, not its own.
  aboard[0].character->ellapsedTime = 10.0f;
  const Vector3 seatOffset = ride.seats[1]->Out->position() - ride.body->transform()->position();
  // Called directly rather than through a frame, so no time is added and the expected position is
  // exactly halfway.
  area.scenario->Update();
  EXPECT_TRUE(Near({10, 0, 10}, ride.body->transform()->position()));
  // The seats ride along with the vehicle, turned with it toward the next waypoint.
  EXPECT_NEAR(glm::length(ride.seats[1]->Out->position() - ride.body->transform()->position()),
              glm::length(seatOffset), 1e-4f);
  for (std::size_t seat = 0; seat < 2; ++seat) {
    EXPECT_TRUE(
        Near(ride.seats[seat]->GetCurrentPosition(0.5f), aboard[seat].object->transform()->position()));
  }
  EXPECT_FLOAT_EQ(aboard[1].bar->fillAmount(), 0.5f);
  EXPECT_FALSE(ride.vehicle->isFree);
}

TEST_F(TransportTest, ArrivalPaysEveryPassengerOnceAndFreesTheVehicleInTheSameFrame) {
  Ride ride = AddRide(2);
  SetUpArea(2, 20.0);
  std::vector<Soldier> aboard = Seat(ride, 2);
  ride.vehicle->isFree = false;
  aboard[0].character->ellapsedTime = 20.0f;
  const MoneyUnit before = wallet->money;
  area.scenario->Update();
  EXPECT_TRUE(ride.vehicle->isFree);
  EXPECT_TRUE(ride.vehicle->agentsInProgress.empty());
  EXPECT_EQ(router->finished, 2);
  EXPECT_EQ(wallet->money, before + Pay(2));
  // The vehicle is now empty, so a further update must leave the money as it was.
  area.scenario->Update();
  EXPECT_EQ(wallet->money, before + Pay(2));
}

TEST_F(TransportTest, SoldiersBoardRideAndArePaidThenBoardingStartsOver) {
  Ride ride = AddRide(2);
  SetUpArea(2, 2.0);
  const MoneyUnit before = wallet->money;
  for (int i = 0; i < 4; ++i)
    SendSoldier(area);
  bool leftWithBothSeated = false;
  // Four soldiers and two seats make two trips. The flag is overwritten on each frame under way
  // with two aboard, so it ends up describing the last such frame.
  ASSERT_TRUE(FramesUntil([&] {
    if (!ride.vehicle->isFree && ride.vehicle->agentsInProgress.size() == 2) {
      const auto seated = [](const Character* c) { return c->CurrentState() == &c->OccupiedState; };
      leftWithBothSeated =
          seated(ride.vehicle->agentsInProgress[0]) && seated(ride.vehicle->agentsInProgress[1]);
    }
    return router->finished == 4;
  }));
  EXPECT_TRUE(leftWithBothSeated);
  EXPECT_EQ(wallet->money, before + Pay(4));
}

TEST_F(TransportTest, RouteWaypointsSwitchAnEffectOnOnceAndOffAgain) {
  rides.push_back(MakeRide(area, {{0, 0, 10}, {10, 0, 10}, {20, 0, 10}, {30, 0, 10}}, 1, false, 2));
  Ride& ride = rides.back();
  ride.vehicle->transform()
      ->GetChild(0)
      ->GetChild(1)
      ->gameObject()
      ->GetComponent<Waypoint>()
      ->ParticlesIndex = 1;
  // Three stretches of 10 m in 3 s give one stretch per second: 1.1 s lies just past the second
  // waypoint, 2.1 s just past the third.
  SetUpArea(1, 3.0);
  Soldier passenger = Seat(ride, 1)[0];
  ride.vehicle->isFree = false;
  ParticleSystem& effect = *ride.effects[1];

  ASSERT_TRUE(FramesUntil([&] { return passenger.character->ellapsedTime > 1.1f; }));
  EXPECT_TRUE(effect.gameObject()->activeSelf());
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_FALSE(ride.effects[0]->gameObject()->activeSelf());
  const float started = effect.time();
  Frames(20);
  EXPECT_GT(effect.time(), started);  // not restarted on the same stretch
  ASSERT_TRUE(FramesUntil([&] { return passenger.character->ellapsedTime > 2.1f; }));
  EXPECT_FALSE(effect.gameObject()->activeSelf());
  EXPECT_EQ(ride.vehicle->oldParticlesIndex, 1);
}

TEST_F(TransportTest, TheWaypointAheadSpinsTheWheelsOrBladesByDegreesPerFrame) {
  const struct {
    const char* name;
    bool helicopter;
    Vector3 front, back;  // after two frames
  } cases[] = {
      {"helicopter: back blades 15, top blades -30 a frame", true, {0, 300, 0}, {30, 0, 0}},
      {"wheels: 15 a frame, front and back", false, {30, 0, 0}, {30, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    area = MakeArea("Ride", {0, 0, 0}, 0);
    rides = {MakeRide(area, {{0, 0, 10}, {10, 0, 10}, {20, 0, 10}}, 1, c.helicopter)};
    Ride& ride = rides.back();
    Waypoint& next =
        *ride.vehicle->transform()->GetChild(0)->GetChild(1)->gameObject()->GetComponent<Waypoint>();
    next.activeAction = true;
    next.actionSpeed = 15.0f;
    SetUpArea(1, 100.0);
    Seat(ride, 1);
    ride.vehicle->isFree = false;
    Frames(1);  // the first frame finds the spinning parts
    GameObject* front = ride.body->transform()->GetChild(0)->gameObject();
    GameObject* back = ride.body->transform()->GetChild(1)->gameObject();
    // Zeroed after that first frame so the angles below come from the next two frames alone. The
    // top blades turn twice by -30, which reads back as 300.
    front->transform()->SetLocalEulerAngles({0, 0, 0});
    back->transform()->SetLocalEulerAngles({0, 0, 0});
    // The frames last 1/30 s instead of the usual 1/60 s, yet 15 degrees a frame must still give
    // 30, which shows that the turn does not scale with frame time.
    loop.RunFrames(2, 1.0f / 30.0f);
    EXPECT_TRUE(Near(c.front, front->transform()->localEulerAngles(), 1e-3f));
    EXPECT_TRUE(Near(c.back, back->transform()->localEulerAngles(), 1e-3f));
  }
}

TEST_F(TransportTest, AVehicleWithoutSeatsNeverTakesPassengers) {
  // Set by hand because this vehicle is assembled without MakeRide.
  area.scenario->transportScenario = true;
  GameObject* holder = scene->CreateGameObject(Scenario::kTransportPathsName, area.object->transform());
  auto* vehicle = MakePath<TransportCoordinator>("Bare", {{0, 0, 10}, {10, 0, 10}}, holder);
  SetUpArea(2);
  EXPECT_EQ(vehicle->linkedPathsCount, 0);
  EXPECT_TRUE(vehicle->isOpened);
  SendSoldier(area);
  loop.RunFor(10.0);
  EXPECT_TRUE(vehicle->agentsInProgress.empty());
  // The soldier did reach the queue and stayed there, so the empty vehicle is not merely the
  // result of nobody having arrived.
  EXPECT_EQ(area.queue->GetCount(), 1);
}

}  // namespace
}  // namespace garrison
