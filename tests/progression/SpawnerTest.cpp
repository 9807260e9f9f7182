/*
 * Steps a Spawner through game frames and checks when its airplanes land, where soldiers step out,
 * and what that does to the counters, the pool and the free pass offer. The fixture builds the
 * tower, its paths and its markers by hand. RunUntilReleased then advances the loop and notes
 * landings and releases in the fixture's lists, which the tests compare with times worked out from
 * the 10 s interval. The lists add up over a whole test, so a second call goes on from where the
 * first one stopped.
 */
#include "world/Spawner.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <set>

#include "platform/Camera.h"
#include "platform/SceneTestSupport.h"
#include "platform/Shape.h"
#include "progression/ArrivalsTestSupport.h"
#include "world/CharactersPool.h"

namespace garrison {
namespace {

// The tower at the origin: the approach from 50 m south and 10 m up, the
// departure 50 m north, two drop-off markers 2 m either side, an airplane
// interval of 10 s and a pool of two soldiers.
class SpawnerTest : public ArrivalsTest {
 protected:
  SpawnerTest() {
    Soldier model = MakeSoldier({0, 0, 0});
    model.object->SetActive(false);
    scene->BeginLoading();
    pool = scene->CreateGameObject("Pool")->AddComponent<CharactersPool>();
    pool->characterObjects = {model.object};
    pool->poolSize = 2;
    scene->FinishLoading();

    // The camera is turned off the default axes, so a bar that never turned towards it could not
    // match its forward vector by accident.
    GameObject* view = scene->CreateGameObject("Main Camera");
    view->tag = Camera::kMainCameraTag;
    view->transform()->SetEulerAngles({30, 45, 0});
    camera = view->AddComponent<Camera>();

    // The airplane to copy hangs under an inactive parent, which keeps it out of play, and since
    // it is no root object Airplanes() does not count it.
    GameObject* prototypes = scene->CreateGameObject("Prototypes");
    prototypes->SetActive(false);
    GameObject* airplane = scene->CreateGameObject("Airplane", prototypes->transform());

    GameObject* tower = scene->CreateGameObject("Airport Tower");
    GameObject* paths = scene->CreateGameObject("Paths", tower->transform());
    MakePath(paths, Spawner::kInPathName, {{0, 10, -50}, {0, 0, 0}});
    MakePath(paths, Spawner::kOutPathName, {{0, 0, 0}, {0, 10, 50}});
    GameObject* markers = scene->CreateGameObject(Spawner::kEntryPointsName, tower->transform());
    for (float x : {-2.0f, 2.0f}) {
      GameObject* marker = scene->CreateGameObject("Marker", markers->transform());
      marker->transform()->SetPosition({x, 0, 0});
      looks.push_back(marker->AddComponent<Shape>());
    }
    bar = scene->CreateGameObject("Bar", tower->transform());
    spawner = tower->AddComponent<Spawner>();
    spawner->bus = airplane;
    spawner->progressObj = bar;
    spawner->progressImage = bar->AddComponent<Image>();
    // Written straight into the stat's value, so the expected times rest on 10 s and not on the
    // upgrade curve.
    model_().frequency.value = 10.0;
  }
  SpawnerModel& model_() { return catalogue->spawners.front(); }

  // Steps until `count` soldiers have stepped out, noting when and where
  // each did, and when airplanes landed; false when they did not by the
  // game time `seconds`. A soldier steps out on the frame after its delay
  // ends, as a timed sequence never resumes in the frame it began waiting.
  struct Release {
    double time;
    Vector3 at;
  };
  // `seconds` is a point in game time, not a duration, and `count` includes soldiers noted by
  // earlier calls: asking for 1 and then 3 waits for two more.
  bool RunUntilReleased(int count, double seconds) {
    while (static_cast<int>(released.size()) < count && Time::time < seconds) {
      // A landing shows as a change of inBus across one step, so its time is known only to the
      // frame.
      const GameObject* approaching = spawner->inBus;
      loop.Step(1.0f / 60.0f);
      if (spawner->inBus != approaching) landings.push_back(Time::time);
      for (GameObject* soldier : pool->characters()) {
        // The set lets a soldier through once, on the first frame it is seen active; without it
        // each later frame would add the same soldier again.
        if (soldier->activeSelf() && seen.insert(soldier).second)
          released.push_back({Time::time, soldier->transform()->position()});
      }
    }
    return static_cast<int>(released.size()) >= count;
  }
  int Airplanes() const {
    const auto roots = scene->RootObjects();
    return static_cast<int>(
        std::count_if(roots.begin(), roots.end(), [](GameObject* o) { return o->name == "Airplane"; }));
  }

  CharactersPool* pool = nullptr;
  Camera* camera = nullptr;
  Spawner* spawner = nullptr;
  GameObject* bar = nullptr;
  std::vector<Shape*> looks;
  std::vector<Release> released;
  std::vector<double> landings;
  std::set<GameObject*> seen;
};

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(SpawnerTest, TheFirstAirplaneLandsAfterAQuarterIntervalThenOneLandsEveryInterval) {
  loop.Step(1.0f / 60.0f);
  // The timer starts at 7.4 s of 10 s, so 26% of the interval is left, and the same share of the
  // approach. One frame later the airplane is near y = 2.6 and z = -13, and it should land 10 -
  // 7.4 = 2.6 s into the game.
  EXPECT_NEAR(spawner->timer, 7.4f + kFrame, 1e-4);
  EXPECT_NEAR(spawner->progressImage->fillAmount(), 0.74f + kFrame / 10, 1e-4);
  const float left = 0.26f - kFrame / 10;  // share of the approach still to fly
  const Vector3 at = spawner->inBus->transform()->position();
  EXPECT_TRUE(Near({0, 10 * left, -50 * left}, at, 1e-2f));
  EXPECT_TRUE(
      Near(glm::normalize(-at), spawner->inBus->transform()->forward(), 1e-3f));  // it looks at the runway
  EXPECT_EQ(spawner->outBus, nullptr);
  const GameObject* first = spawner->inBus;

  ASSERT_TRUE(RunUntilReleased(1, 30));
  EXPECT_NEAR(landings.at(0), 2.6, 2 * kFrame);
  EXPECT_NEAR(released[0].time, landings[0] + kFrame, 1e-6);
  EXPECT_EQ(spawner->outBus, first);
  EXPECT_EQ(router->spawned, 1);
  EXPECT_EQ(TripStatistics::Counts().arrived, 1);

  // Each airplane carries one soldier here, so the third release also marks the third landing.
  ASSERT_TRUE(RunUntilReleased(3, 30));
  ASSERT_EQ(landings.size(), 3u);
  EXPECT_NEAR(landings[1] - landings[0], 10.0, 2 * kFrame);
  EXPECT_NEAR(landings[2] - landings[1], 10.0, 2 * kFrame);
  EXPECT_EQ(Airplanes(), 2);  // the first airplane is gone once the third approaches
  EXPECT_EQ(pool->characters().size(), 3u);
}

TEST_F(SpawnerTest, TheAirplaneSpeedUpgradeShortensTheInterval) {
  bigUpgrades->levels[static_cast<std::size_t>(BigUpgradeType::BusSpeed)] = 5;
  // A thousand soldiers cannot arrive in this time, so the run ends at 20 s and its result is of
  // no interest.
  RunUntilReleased(1000, 20.0);
  ASSERT_GE(landings.size(), 3u);
  EXPECT_NEAR(landings[2] - landings[1], 8.0, 2 * kFrame) << "10 s / 1.25";
}

TEST_F(SpawnerTest, SeatsStepOutAQuarterSecondApartAtTheMarkersInTurn) {
  model_().level.level = 3;
  ASSERT_TRUE(RunUntilReleased(3, 5));
  for (const Shape* look : looks)
    EXPECT_FALSE(look->enabled());
  // With two markers the third seat wraps round to the first one, at x = -2.
  EXPECT_TRUE(Near({-2, 0, 0}, released[0].at));
  EXPECT_TRUE(Near({2, 0, 0}, released[1].at));
  EXPECT_TRUE(Near({-2, 0, 0}, released[2].at));
  const double second = released[1].time - released[0].time;
  const double third = released[2].time - released[0].time;
  // Each gap may lie between 0.21 s and 0.27 s, and the third soldier waits for two of them, 0.42
  // s to 0.54 s. The extra frame on the upper bounds allows for a delay that ends between two
  // frames.
  EXPECT_GE(second, 0.21 - 1e-6);
  EXPECT_LE(second, 0.27 + kFrame);
  EXPECT_GE(third, 0.42 - 1e-6);
  EXPECT_LE(third, 0.54 + kFrame);
  EXPECT_EQ(pool->characters().size(), 3u);  // the pool of two grew by the one it lacked
}

TEST_F(SpawnerTest, WithoutFocusTheAirplanesStandStillButTheBarKeepsFacingTheCamera) {
  router->skipFrame = true;
  loop.Step(1.0f / 60.0f);
  const Vector3 parked = spawner->inBus->transform()->position();
  Frames(600);
  EXPECT_EQ(router->spawned, 0);
  // Exactly the starting value: even the first step, taken before the position was noted, must not
  // have added its frame.
  EXPECT_FLOAT_EQ(spawner->timer, 7.4f);
  EXPECT_TRUE(Near(parked, spawner->inBus->transform()->position()));
  EXPECT_TRUE(Near(camera->forward(), bar->transform()->forward(), 1e-4f));

  router->skipFrame = false;
  // The clock runs on while the airplanes stand still, so both the limit and the landing are
  // measured from here; the full 2.6 s is still to fly.
  const double resumed = Time::time;
  ASSERT_TRUE(RunUntilReleased(1, resumed + 5));
  EXPECT_NEAR(landings.at(0) - resumed, 2.6, 2 * kFrame);
}

struct Seats {
  int level;
  int bonusSeats;  // the seats big upgrade
  bool offerBroughtForward;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in failure
// messages, so it must stay in the namespace of Seats.
void PrintTo(const Seats& s, std::ostream* os) {
  *os << "level " << s.level << " + " << s.bonusSeats << " seats"
      << (s.offerBroughtForward ? ", offer brought forward" : "");
}

class SpawnerSeatsTest : public SpawnerTest, public ::testing::WithParamInterface<Seats> {};

TEST_P(SpawnerSeatsTest, OnlyAirplanesOfMoreThanFiveSeatsBringTheFreePassForward) {
  model_().level.level = GetParam().level;
  bigUpgrades->levels[static_cast<std::size_t>(BigUpgradeType::BusSeats)] = GetParam().bonusSeats;
  // Far above the 5 s that a large airplane sets. The check against 7000 leaves room for an offer
  // that merely counts down for a few seconds.
  FreePassOffer() = 7150.0f;
  ASSERT_TRUE(RunUntilReleased(1, 5));
  if (GetParam().offerBroughtForward) {
    EXPECT_EQ(FreePassOffer(), 5.0f);
  } else {
    EXPECT_GT(FreePassOffer(), 7000.0f);
  }
  // All seats must empty in time: six seats need at most about 2.6 + 5 x 0.27 = 3.95 s, within the
  // limit of 5 s.
  ASSERT_TRUE(RunUntilReleased(GetParam().level + GetParam().bonusSeats, 5));
}

// Five and six seats lie on either side of the limit; the last case reaches six through the big
// upgrade, so the total has to count and not the level alone.
INSTANTIATE_TEST_SUITE_P(Levels, SpawnerSeatsTest,
                         ::testing::Values(Seats{5, 0, false}, Seats{6, 0, true}, Seats{5, 1, true}));

}  // namespace
}  // namespace garrison
