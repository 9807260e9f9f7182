#include "progression/AdditionalStudentsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "platform/Random.h"

#include "progression/BoostsTestSupport.h"

namespace garrison {
namespace {

class AdditionalStudentsManagerTest : public BoostsTest {
 protected:
  AdditionalStudentsManagerTest() {
    QuietOffers();
    loop.Step(kFrame);
  }

  // Steps until the transport has arrived, noting the arrival time.
  void Arrive() {
    ASSERT_TRUE(SecondsUntil([&] { return !transport->shouldSpawn; }, 25));
    arrival = Time::time;
  }
  // Steps `seconds`, noting when each soldier stepped out and where.
  void Watch(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) {
      loop.Step(kFrame);
      for (GameObject* soldier : pool->characters()) {
        if (soldier->activeSelf() && seen.insert(soldier).second) {
          released.push_back(Time::time - arrival);
          places.push_back(soldier->transform()->position());
        }
      }
    }
  }

  double arrival = 0.0;
  std::set<GameObject*> seen;
  std::vector<double> released;  // seconds after arrival
  std::vector<Vector3> places;
};

TEST_F(AdditionalStudentsManagerTest, ThirtySoldiersStepOutAtTheMarkersWithTheirSpacing) {
  transport->Spawn();
  GameObject* flying = transport->inBus;
  ASSERT_NE(flying, nullptr);
  EXPECT_TRUE(transport->InPath->helicopter != nullptr);
  Seconds(10);
  EXPECT_TRUE(transport->InPath->helicopter->isRotation);
  // The 30 spacings are drawn on the frame of arrival; the same draws from
  // the same seed say when and where each soldier steps out.
  ASSERT_TRUE(SecondsUntil([&] { return transport->timer + kFrame >= transport->TimeForOneWay; }, 25));
  Random::InitState(7);
  std::vector<std::pair<double, float>> expected;  // delay, marker x
  for (int k = 0; k < 30; ++k) {
    const double delay = static_cast<double>(k) * Random::Range(0.21f, 0.31f);
    expected.emplace_back(delay, k % 2 == 0 ? -2.0f : 2.0f);
  }
  std::sort(expected.begin(), expected.end());
  Random::InitState(7);
  Arrive();
  EXPECT_TRUE(Near(flying->transform()->position(), {0, 0, 0}, 1e-3f));
  Watch(9.5f);
  ASSERT_EQ(released.size(), 30u);
  EXPECT_EQ(router->spawned, 30);
  EXPECT_EQ(TripStatistics::Counts().arrived, 30);
  for (std::size_t k = 0; k < released.size(); ++k) {
    // A sequence resumes on the first frame after its delay ends.
    EXPECT_GE(released[k], expected[k].first) << "soldier " << k;
    EXPECT_LE(released[k], expected[k].first + 2 * kFrame) << "soldier " << k;
    EXPECT_NEAR(places[k].x, expected[k].second, 1e-4f) << "soldier " << k;
  }
  for (const Shape* look : markerLooks)
    EXPECT_FALSE(look->enabled());
  // The departure begins 9.3 s after the arrival, and takes 20 s.
  EXPECT_EQ(transport->outBus, flying);
  Seconds(20.0f);
  EXPECT_EQ(transport->outBus, nullptr);
  EXPECT_EQ(Children(transport->gameObject(), helicopter->name), 0);
}

TEST_F(AdditionalStudentsManagerTest, WithoutFocusTheTransportStandsButStartedReleasesGoOn) {
  transport->Spawn();
  Arrive();
  Watch(1.0f);
  const std::size_t before = released.size();
  const Vector3 at = transport->inBus->transform()->position();
  router->skipFrame = true;  // the app lost its focus
  Watch(3.0f);
  EXPECT_GT(released.size(), before);
  EXPECT_EQ(transport->inBus->transform()->position(), at);
  Watch(20.0f);
  EXPECT_EQ(released.size(), 30u);
  EXPECT_NE(transport->outBus, nullptr);  // it departed, but never moves
  const Vector3 standing = transport->outBus->transform()->position();
  Watch(30.0f);
  EXPECT_EQ(transport->outBus->transform()->position(), standing);
}

TEST_F(AdditionalStudentsManagerTest, ANewDeliveryRemovesTheTransportsStillFlying) {
  transport->Spawn();
  Seconds(5);
  transport->Spawn();  // a second grant while the first is on its way
  loop.Step(kFrame);
  EXPECT_EQ(Children(transport->gameObject(), helicopter->name), 1);
  Arrive();
  Watch(10.0f);
  ASSERT_NE(transport->outBus, nullptr);
  transport->Spawn();  // and a third while the second departs
  loop.Step(kFrame);
  EXPECT_EQ(transport->outBus, nullptr);
  EXPECT_EQ(Children(transport->gameObject(), helicopter->name), 1);
}

}  // namespace
}  // namespace garrison
