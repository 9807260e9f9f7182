// The authored base runs by itself: from a fresh save, soldiers fly in,
// check in, train and graduate on LevelScene, and the wallet holds the
// start gift plus exactly what the trainings and graduations paid, every
// credit doubled. A restart from the save goes on with the same levels
// and money. On a busy base every open area trains, the rides included,
// and the run stays quiet: nothing in the content makes the rules complain.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/PrefsTestSupport.h"
#include "platform/Time.h"
#include "platform/sqlite/SqlitePrefsStore.h"
#include "world/CharactersPool.h"
#include "world/Coordinator.h"
#include "world/Scenario.h"
#include "world/StuckSoldierWatch.h"
#include "world/TransportCoordinator.h"
#include "world/TripStatistics.h"

namespace garrison {
namespace {

constexpr double kTenMinutes = 600.0;  // game seconds

bool SameAmount(const MoneyUnit& a, const MoneyUnit& b) {
  return a.value == b.value && a.numberOfThreeZeros == b.numberOfThreeZeros;
}

// Follows the wallet credit by credit. Each change must be one payout of
// the base, credited twice as Earned does: the training of an open area
// (each area pays its own amount) or a graduation. The book makes the same
// sums in the same order, so it matches the wallet exactly.
class PayoutBook {
 public:
  explicit PayoutBook(MoneyManager& wallet) : wallet_(wallet), book_(wallet.money) {
    token_ = wallet_.MoneyChangedAction.Subscribe([this] { Record(); });
  }
  ~PayoutBook() { wallet_.MoneyChangedAction.Unsubscribe(token_); }
  PayoutBook(const PayoutBook&) = delete;
  PayoutBook& operator=(const PayoutBook&) = delete;

  std::vector<int> trainings = std::vector<int>(GameItemsDataManager::kScenarioCount, 0);  // by area
  int graduations = 0;
  int unexplained = 0;
  const MoneyUnit& book() const { return book_; }
  int AllTrainings() const {
    int all = 0;
    for (int n : trainings)
      all += n;
    return all;
  }

 private:
  void Record() {
    const GameItemsDataManager& catalogue = *GameItemsDataManager::Instance();
    if (Credits(catalogue.GetGraduationPrice())) {
      ++graduations;
      return;
    }
    for (int i = 0; i < catalogue.numberOfOpenedScenarios; ++i) {
      const double value = catalogue.scenarios[static_cast<std::size_t>(i)].value.GetValue();
      if (Credits(MoneyUnit::Init(Scenario::kTrainingPayId, value))) {
        ++trainings[static_cast<std::size_t>(i)];
        return;
      }
    }
    ++unexplained;
    book_ = wallet_.money;
  }
  bool Credits(const MoneyUnit& pay) {
    const MoneyUnit after = book_ + pay + pay;
    if (!SameAmount(after, wallet_.money)) return false;
    book_ = after;
    return true;
  }

  MoneyManager& wallet_;
  MoneyUnit book_;
  Notification::Token token_ = 0;
};

// Steps the base until `until` game seconds, watching for soldiers that
// walk without getting anywhere.
void RunWatched(FrameLoop& loop, StuckSoldierWatch& watch, double until, float step = 1.0f / 60.0f) {
  while (Time::time < until) {
    loop.Step(step);
    watch.Watch(Time::time, CharactersPool::Instance()->characters());
  }
}

class EndToEndTest : public ::testing::Test {
 protected:
  GameOptions Options() const {
    GameOptions options;
    options.dataDir = save_.Path().string();
    options.seed = 1;
    return options;
  }

  TempDir save_;
};

TEST_F(EndToEndTest, AFreshBaseTrainsAndGraduatesAndItsWalletHoldsExactlyWhatWasPaid) {
  MoneyUnit savedMoney;
  int savedCapacity = 0;
  {
    GameSession session(Options());
    ASSERT_TRUE(session.Start("LevelScene", std::cerr));
    MoneyManager& wallet = *MoneyManager::Instance();
    GameItemsDataManager& catalogue = *GameItemsDataManager::Instance();
    ASSERT_TRUE(SameAmount(wallet.money, MoneyUnit::Init(MoneyManager::kFirstStartGift, 0)));
    ASSERT_EQ(catalogue.numberOfOpenedScenarios, 1);

    PayoutBook payouts(wallet);
    LogCapture log;
    FrameLoop loop;
    StuckSoldierWatch watch;
    RunWatched(loop, watch, kTenMinutes);
    EXPECT_EQ(watch.stuckSoldiers(), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);

    const TripCounts& trips = TripStatistics::Counts();
    EXPECT_GT(trips.arrived, 0);
    EXPECT_GT(trips.checkedIn, 0);
    EXPECT_GT(trips.trained, 0);
    EXPECT_GT(trips.graduated, 0);
    EXPECT_EQ(trips.turnedAway, 0) << "one gate keeps up with one airplane seat";
    EXPECT_EQ(payouts.unexplained, 0);
    EXPECT_EQ(payouts.AllTrainings(), trips.trained);
    EXPECT_EQ(payouts.trainings[0], trips.trained) << "only the first area is open";
    EXPECT_EQ(payouts.graduations, trips.graduated);
    EXPECT_TRUE(SameAmount(wallet.money, payouts.book()))
        << wallet.money.ToString() << " vs " << payouts.book().ToString();
    EXPECT_LE(static_cast<int>(CharactersPool::Instance()->characters().size()), 40)
        << "soldiers are reused, not made for every arrival";

    // The player buys a second training slot before leaving.
    UpgradableInt& capacity = catalogue.scenarios[0].capacity;
    ASSERT_TRUE(wallet.money >= capacity.GetPrice());
    ASSERT_TRUE(wallet.Spent(capacity.GetPrice()));
    ++capacity.level;
    capacity.RecalculatePrice();
    wallet.ScenarioPathChanged();
    savedMoney = wallet.money;
    savedCapacity = capacity.level;
    loop.Quit();
  }

  GameSession restarted(Options());
  ASSERT_TRUE(restarted.Start("LevelScene", std::cerr));
  const MoneyManager& wallet = *MoneyManager::Instance();
  const GameItemsDataManager& catalogue = *GameItemsDataManager::Instance();
  EXPECT_TRUE(SameAmount(wallet.money, savedMoney)) << "no second start gift";
  EXPECT_EQ(catalogue.numberOfOpenedScenarios, 1);
  EXPECT_EQ(catalogue.scenarios[0].capacity.level, savedCapacity);
  EXPECT_EQ(catalogue.scenarios[1].capacity.level, 1);

  FrameLoop loop;
  loop.RunFor(120.0);
  EXPECT_GT(TripStatistics::Counts().checkedIn, 0) << "the restarted base runs on";
  EXPECT_TRUE(wallet.money >= savedMoney);
  loop.Quit();
}

// Eight areas open at their top capacity and queue, with three soldiers an
// airplane: both rides are among them.
void SaveBusyBase(const TempDir& save) {
  const std::unique_ptr<PrefsStore> store = OpenPrefsStore(save.Path());
  store->Set(GameItemsDataManager::kOpenedKey, std::int32_t{8});
  const char* const areas[] = {"Oil Station", "Fuel Pump", "Suburban Area",  "Villa Palmera",
                               "Town Hall",   "Block 1A",  "Central Mosque", "Villa Agata"};
  for (const char* area : areas) {
    store->Set(std::string(area) + "capacitylvl", std::int32_t{10});
    store->Set(std::string(area) + "queueSizelvl", std::int32_t{10});
  }
  store->Set("Airport Towerlevellvl", std::int32_t{3});
  store->Set("Airport Towerfrequencylvl", std::int32_t{30});
  store->Commit();
}

// Largest tilt (pitch or roll, degrees) of any helicopter of the rides.
float HelicopterTilt(const Coordinator& coordinator) {
  float tilt = 0.0f;
  for (const Scenario* area : coordinator.scenarios) {
    for (const TransportCoordinator* vehicle : area->transportationPaths) {
      if (vehicle->helicopter == nullptr) continue;
      const Vector3 angles = vehicle->availableObject->transform()->eulerAngles();
      for (float a : {angles.x, angles.z})
        tilt = std::max(tilt, std::min(a, 360.0f - a));
    }
  }
  return tilt;
}

TEST_F(EndToEndTest, OnABusyBaseEveryOpenAreaTrainsTheRidesIncluded) {
  SaveBusyBase(save_);
  GameSession session(Options());
  ASSERT_TRUE(session.Start("LevelScene", std::cerr));
  PayoutBook payouts(*MoneyManager::Instance());
  LogCapture log;
  FrameLoop loop;
  loop.Step(0.1f);  // the coordinator sets the areas up before the first frame
  const Coordinator& coordinator = *Coordinator::Instance();
  ASSERT_EQ(coordinator.scenarios.size(), 16u);
  ASSERT_TRUE(coordinator.scenarios[3]->transportScenario);
  ASSERT_TRUE(coordinator.scenarios[7]->transportScenario);
  float tilt = 0.0f;
  StuckSoldierWatch watch;
  // A coarse step, as a fast headless run takes.
  while (Time::time < 480.0) {
    loop.Step(0.1f);
    watch.Watch(Time::time, CharactersPool::Instance()->characters());
    tilt = std::max(tilt, HelicopterTilt(coordinator));
  }
  EXPECT_EQ(watch.stuckSoldiers(), 0);
  for (int i = 0; i < 8; ++i)
    EXPECT_GT(payouts.trainings[static_cast<std::size_t>(i)], 0)
        << coordinator.scenarios[static_cast<std::size_t>(i)]->ToString();
  EXPECT_EQ(payouts.AllTrainings(), TripStatistics::Counts().trained);
  EXPECT_EQ(payouts.unexplained, 0);
  EXPECT_TRUE(SameAmount(MoneyManager::Instance()->money, payouts.book()));
  EXPECT_LT(tilt, 0.5f) << "helicopters fly level on their route's angles";
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << "every passenger steps out onto the ground, and walks on";
  loop.Quit();
}

}  // namespace
}  // namespace garrison
