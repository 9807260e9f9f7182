/*
 * Follows the investor's car through its visits: Spawn drives it in for twenty seconds, it waits
 * with an offer on show, and Finished sends it off along "OutPath". Two objects share the work:
 * inCar is parked out of sight and used again for the next visit, while outCar exists just for the
 * departure. Time passes through the frame loop, so the tests step frames and then look at the
 * manager's state, the boost panels and the number of cars left in the scene.
 */
#include "progression/InvestorBonusManager.h"

#include <gtest/gtest.h>

#include "progression/BoostsTestSupport.h"

namespace garrison {
namespace {

class InvestorBonusManagerTest : public BoostsTest {
 protected:
  InvestorBonusManagerTest() {
    QuietOffers();
    // One frame is run up front, so that first-frame work is over before a test counts objects or
    // measures time.
    loop.Step(kFrame);
  }
  // The car arrives, waits, and leaves after `Finished`, to the end of "OutPath".
  void Visit() {
    investor->Spawn();
    // One second more than the twenty-second drive, so frame rounding cannot make the wait fall
    // short.
    ASSERT_TRUE(SecondsUntil([&] { return investor->isWaiting; }, 21));
    investor->Finished();
    ASSERT_TRUE(SecondsUntil([&] { return investor->outCar == nullptr; }, 21));
  }
  bool Offered() const {
    const auto& column = controller->currentPanels;
    return std::find(column.begin(), column.end(), controller->panels[5]) != column.end();
  }
};

TEST_F(InvestorBonusManagerTest, TheCarArrivesAfterTwentySecondsOfFocusedTimeAndOffersOnce) {
  investor->Spawn();
  GameObject* arriving = investor->inCar;
  ASSERT_NE(arriving, nullptr);
  EXPECT_EQ(arriving->transform()->parent(), investor->transform());
  Seconds(5);
  // While this is set, 30 s go by without moving the car. The drive counts 5 s before the pause
  // and 15 s after it, and the test stops one frame short to catch the exact moment of arrival.
  router->skipFrame = true;  // the app lost its focus
  const Vector3 held = arriving->transform()->position();
  Seconds(30);
  EXPECT_EQ(arriving->transform()->position(), held);
  EXPECT_TRUE(investor->shouldSpawn);
  router->skipFrame = false;
  Seconds(15.0f - kFrame);
  EXPECT_TRUE(investor->shouldSpawn);
  EXPECT_FALSE(Offered());
  loop.Step(kFrame);
  EXPECT_FALSE(investor->shouldSpawn);
  EXPECT_TRUE(Offered());
  EXPECT_TRUE(readyParticles->activeSelf());
  EXPECT_TRUE(readyParticles->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_TRUE(Near(arriving->transform()->position(), {0, 0, 0}, 1e-4f));
  // Waiting does not offer again.
  controller->currentPanels.clear();
  // The column has just been emptied by hand, so a second offer during the wait would show up in
  // it.
  Seconds(5);
  EXPECT_FALSE(Offered());
}

TEST_F(InvestorBonusManagerTest, OnlyTapsOnAWaitingCarOpenTheOffer) {
  const auto tap = [&](GameObject* vehicle) {
    // Cleared before each tap; otherwise the selection left by an earlier successful tap would
    // pass for a new one.
    controller->selectedBoostIndex = -1;
    clicks->onBonusTapped.Raise(*vehicle);
    return controller->selectedBoostIndex == static_cast<int>(BoostType::Investor);
  };
  investor->Spawn();
  Seconds(10);
  EXPECT_FALSE(tap(investor->inCar));  // arriving
  Seconds(10);
  EXPECT_TRUE(tap(investor->inCar));
  EXPECT_TRUE(tap(investor->inCar));  // each time
  GameObject* stranger = scene->CreateGameObject("Other Car");
  EXPECT_FALSE(tap(stranger));
  investor->Finished();
  EXPECT_FALSE(tap(investor->outCar));  // leaving
  EXPECT_FALSE(tap(investor->inCar));   // parked for the next visit
  EXPECT_FALSE(investor->inCar->activeSelf()) << "and out of sight";
  Seconds(21);
  EXPECT_FALSE(tap(investor->inCar));
  EXPECT_FALSE(readyParticles->activeSelf());
  EXPECT_EQ(investor->outCar, nullptr) << "the car that left is gone at the end of its road";
  investor->Spawn();
  EXPECT_TRUE(investor->inCar->activeSelf()) << "the next visit drives it in";
}

TEST_F(InvestorBonusManagerTest, FiftyVisitsLeaveOneParkedCarBehind) {
  const std::size_t objects = scene->ObjectCount();
  for (int visit = 0; visit < 50; ++visit) {
    Visit();
    // Two is the limit because the car that has just left may still be counted until another frame
    // has run. That is also why a frame follows the loop before the final count of one.
    ASSERT_LE(Children(investor->gameObject(), car->name), 2) << "visit " << visit;
  }
  loop.Step(kFrame);
  EXPECT_EQ(Children(investor->gameObject(), car->name), 1);
  // The extra object is the parked car, made on the first visit and kept since.
  EXPECT_EQ(scene->ObjectCount(), objects + 1);
}

TEST_F(InvestorBonusManagerTest, ANewDepartureOrVisitRemovesTheCarStillLeaving) {
  investor->Spawn();
  ASSERT_TRUE(SecondsUntil([&] { return investor->isWaiting; }, 21));
  investor->Finished();
  Seconds(5);
  // Called five seconds into the departure, so the new visit has to clear both outCar and
  // isFinishing, or the old departure would carry on beside the new arrival.
  investor->Spawn();  // the parked car drives in, the leaving one is gone
  EXPECT_EQ(investor->outCar, nullptr);
  EXPECT_FALSE(investor->isFinishing);
  ASSERT_TRUE(SecondsUntil([&] { return investor->isWaiting; }, 21));
  EXPECT_EQ(Children(investor->gameObject(), car->name), 1);
  investor->Finished();
  Seconds(5);
  investor->Spawn();
  ASSERT_TRUE(SecondsUntil([&] { return investor->isWaiting; }, 21));
  investor->Finished();
  const Vector3 start = investor->OutPath->GetCurrentPosition(0.0f);
  // The new departure has to begin at the start of the road, not at the point the previous one had
  // reached when it was cut short.
  EXPECT_TRUE(Near(investor->outCar->transform()->position(), start, 1e-3f));
  loop.Step(kFrame);
  // The two are the parked car and the one now leaving; cars from the interrupted departures must
  // be gone.
  EXPECT_EQ(Children(investor->gameObject(), car->name), 2);
}

}  // namespace
}  // namespace garrison
