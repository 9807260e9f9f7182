/*
 * Checks the economy catalogue against a real wallet and big upgrades in one scene: starting
 * figures, hourly income, random payouts, purchases, price tables and what reaches the store.
 * Tests change levels directly or through Buy, which spends from the wallet, adds a level and
 * reprices the stat, then read the results back from the catalogue or from the preference keys.
 * StartGame has to come before Area, Gate or Airport, since they look into the current catalogue.
 * A restart replaces that catalogue, so references taken earlier must not be used after it.
 */
#include "economy/GameItemsDataManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/GameItemsTypes.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "progression/EconomyTestSupport.h"

namespace garrison {
namespace {

using GameItemsDataManagerTest = EconomyTest;

// Level 0 marks a closed gate, whose price is the cost of opening it, here 5 000 for gate 1. Gate
// 0 starts open at level 1, so its price of 10 is already that of the next level.
TEST_F(GameItemsDataManagerTest, FreshStoreGivesTheStartingCatalogue) {
  StartGame();
  EXPECT_EQ(catalogue->numberOfOpenedScenarios, 1);
  ASSERT_EQ(catalogue->scenarios.size(), 16u);
  EXPECT_EQ(GameItemsTypes::Scenarios.at(15), "Block 1D");
  EXPECT_EQ(Area(0).value.level, 1);
  EXPECT_EQ(Area(0).value.value, 50);
  EXPECT_TRUE(HoldsAmount(Area(0).value.GetPrice(), 100));
  EXPECT_TRUE(HoldsAmount(Area(3).speed.GetPrice(), 80));
  EXPECT_TRUE(HoldsAmount(Area(2).capacity.GetPrice(), 2'000));
  EXPECT_EQ(Area(0).speed.value, 60);
  EXPECT_EQ(Gate(0).level, 1);
  EXPECT_TRUE(HoldsAmount(Gate(0).GetPrice(), 10));
  EXPECT_EQ(Gate(1).level, 0);
  EXPECT_TRUE(HoldsAmount(Gate(1).GetPrice(), 5'000));
  EXPECT_EQ(catalogue->queueBundels.at(0).GetNumberOfOpened(), 1);
  EXPECT_TRUE(HoldsAmount(Airport().level.GetPrice(), 100));
  EXPECT_EQ(Airport().frequency.value, 30);
  EXPECT_TRUE(HoldsAmount(Airport().frequency.GetPrice(), 10));
  EXPECT_TRUE(HoldsAmount(catalogue->director.items.at(0).GetPrice(), 1'000));
  EXPECT_TRUE(HoldsAmount(catalogue->director.items.at(1).GetPrice(), 2'000));
  EXPECT_TRUE(HoldsAmount(catalogue->director.items.at(15).GetPrice(), 250'000'000'000));
  EXPECT_EQ(catalogue->director.items.at(2).queueName, "Suburban Area");
}

TEST_F(GameItemsDataManagerTest, CatalogueIsCompleteBeforeAnyFirstFrame) {
  // StartGame runs both loading phases in one go. Here the scene is put together by hand so that
  // the catalogue can be inspected between BeginLoading and FinishLoading.
  scene = std::make_unique<Scene>("LevelScene");
  scene->BeginLoading();
  catalogue = scene->CreateGameObject("Catalogue")->AddComponent<GameItemsDataManager>();
  EXPECT_TRUE(catalogue->scenarios.empty()) << "nothing is built while the scene loads";
  scene->FinishLoading();
  EXPECT_EQ(catalogue->scenarios.size(), 16u) << "built on waking, before any Start";
  EXPECT_EQ(GameItemsDataManager::Instance(), catalogue);
}

// A stray second catalogue would hold levels loaded at start and, saving on
// quit after the first, undo every purchase made since.
TEST_F(GameItemsDataManagerTest, ASecondCatalogueStaysOutOfTheWay) {
  StartGame();
  auto* stray = scene->CreateGameObject("Stray")->AddComponent<GameItemsDataManager>();
  EXPECT_EQ(GameItemsDataManager::Instance(), catalogue);
  EXPECT_TRUE(stray->scenarios.empty());
  // Raised after the stray exists: had the stray loaded the stats and saved them on quit, its
  // level 1 would replace this 7 in the store. The lookup after the restart reads the new
  // catalogue, because StartGame replaces the pointer.
  Area(0).value.level = 7;
  RestartGame();
  EXPECT_EQ(Area(0).value.level, 7);
}

TEST_F(GameItemsDataManagerTest, FreshGameEarns365AnHourAndPays19AGraduate) {
  StartGame();
  // The factor is 7.3 held as a float, so the raw product is about 365.0000095. The exact
  // comparison below passes just because amounts under a thousand are rounded to whole numbers.
  const MoneyUnit hour = catalogue->GetOneHourPrice();
  EXPECT_EQ(hour.value, 365) << "50 x 1 x 7.300000190734863, rounded";
  EXPECT_EQ(hour.numberOfThreeZeros, 0);
  const MoneyUnit graduate = catalogue->GetGraduationPrice();
  EXPECT_EQ(graduate.value, 19) << "50 / 2.6, rounded";
  EXPECT_EQ(graduate.numberOfThreeZeros, 0);
}

TEST_F(GameItemsDataManagerTest, IncomeCountsOpenAreasWithTheirCapacityAndBigUpgrades) {
  StartGame();
  // Both areas are at value level 1, worth 50 and 75. The count is set directly, without buying
  // the opening, because the income formulas read the number of open areas.
  catalogue->numberOfOpenedScenarios = 2;
  // Capacity weighs on the hourly income, where area 1 counts three times, but not on the
  // graduation price. That one divides the plain sum of 125 by 2.6 for each open area, which makes
  // 5.2 here.
  Area(1).capacity.level = 3;
  // (50 + 75 x 3) x 7.300000190734863 = 2007.50005..., not rounded once past a
  // thousand; (50 + 75) / 5.2 = 24.04...
  const MoneyUnit hour = catalogue->GetOneHourPrice();
  EXPECT_DOUBLE_EQ(hour.value, 2.0075000524520874);
  EXPECT_EQ(hour.numberOfThreeZeros, 1);
  EXPECT_TRUE(HoldsAmount(catalogue->GetGraduationPrice(), 24));
  // Two levels give a factor of 1.1, so a level adds 5 %: 24.04 x 1.1 = 26.44, rounded to 26.
  bigUpgrades->levels[static_cast<int>(BigUpgradeType::GraduationBonus)] = 2;
  EXPECT_TRUE(HoldsAmount(catalogue->GetGraduationPrice(), 26)) << "24.04 x 1.1";
}

// Sixteen areas at their top value level, ten slots each: the plain sum is
// within a factor of 7.3 of the largest double.
TEST_F(GameItemsDataManagerTest, IncomeOfEveryAreaAtItsTopValueLevelStaysAnAmount) {
  StartGame();
  catalogue->numberOfOpenedScenarios = GameItemsDataManager::kScenarioCount;
  // Summed in long double, which has room for the last multiplication on platforms where it is
  // wider than double. The same product in plain double could overflow to infinity, which is what
  // the amount under test has to avoid.
  long double expected = 0.0L;
  for (int i = 0; i < GameItemsDataManager::kScenarioCount; ++i) {
    Area(i).value.level = UpgradableDouble::kValueCurveTopLevel;
    Area(i).value.RecalculatePrice();
    Area(i).capacity.level = 10;
    expected += static_cast<long double>(Area(i).value.GetValue()) * 10.0L;
  }
  // The float constant is deliberate: it widens to 7.300000190734863, the factor the income uses.
  // A plain 7.3 would differ by about 2.6e-8 in relative terms, far outside the tolerance of 1e-12
  // below.
  expected *= static_cast<long double>(7.3f);
  // Opened after the levels are set, so that the error count covers the income calculation alone.
  LogCapture capture;
  const MoneyUnit hour = catalogue->GetOneHourPrice();
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 0);
  ASSERT_TRUE(std::isfinite(hour.value)) << hour.ToString();
  // A large amount has to come back scaled, with a value from 1 up to but not including 1000 and
  // the rest of its size carried by the groups of three zeros.
  EXPECT_GE(hour.value, 1.0);
  EXPECT_LT(hour.value, 1000.0);
  const long double amount = hour.value * std::pow(1000.0L, hour.numberOfThreeZeros);
  // The amounts are compared as a ratio, because an absolute tolerance means nothing for numbers
  // close to the top of the double range.
  EXPECT_NEAR(static_cast<double>(amount / expected), 1.0, 1e-12) << hour.ToString();
}

TEST_F(GameItemsDataManagerTest, RandomPayoutsDrawFromTheSeededGenerator) {
  StartGame();
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    // Seeding first fixes both draws. The investor's payout is drawn before the box's, so the
    // later repeat of the investor alone has to come out the same after reseeding.
    Random::InitState(seed);
    const double investor = AmountOf(catalogue->GetInvestorPrice());
    const double box = AmountOf(catalogue->GetDonationBoxPrice());
    // The bounds allow for rounding in either direction: 365 x 2.3 = 839.5 is taken down to 839,
    // while 365 x 6.1 = 2 226.5 and 365 x 7.1 = 2 591.5 are taken up.
    EXPECT_GE(investor, 839) << "365 x 2.3";
    EXPECT_LE(investor, 2'227) << "365 x 6.1";
    EXPECT_GE(box, 839);
    EXPECT_LE(box, 2'592) << "365 x 7.1";
    Random::InitState(seed);
    EXPECT_EQ(AmountOf(catalogue->GetInvestorPrice()), investor) << "a seed reproduces the payout";
  }
  Random::InitState(7);
  const double plain = AmountOf(catalogue->GetInvestorPrice());
  bigUpgrades->levels[static_cast<int>(BigUpgradeType::InvestorBonus)] = 4;
  // Reseeded with the same number so that both payouts come from the same draw and differ just by
  // the bonus. Four levels at 5 % make the 1.2, and the tolerance of 1 leaves room for rounding.
  Random::InitState(7);
  EXPECT_NEAR(AmountOf(catalogue->GetInvestorPrice()), plain * 1.2, 1.0) << "the investor bonus adds 20 %";
}

TEST_F(GameItemsDataManagerTest, OpeningAGateMakesItCheckInAndRaisesItsPrice) {
  StartGame();
  int gateNotices = 0;
  // The event is static and outlives the fixture, while the handler refers to a local counter. It
  // therefore has to be unsubscribed before the test returns, or a later notice would write to a
  // dead variable.
  const auto token = MoneyManager::queueNumberChangeNotify.Subscribe([&] { ++gateNotices; });
  EXPECT_FALSE(Buy(Gate(1))) << "the starting 1 500 does not open a 5 000 gate";

  // Earned credits the amount twice in this setup: 1 500 + 2 x 2 000 = 5 500, which pays the 5 000
  // and leaves the 500 checked below.
  wallet->Earned(MoneyUnit::Init(2'000, 0));
  ASSERT_TRUE(Buy(Gate(1)));
  // Announcing the change is a separate call after the purchase. The counter is read after both
  // steps, so one notice in total also shows that Buy sent none of its own.
  wallet->QueueNumberChanged();
  EXPECT_TRUE(HoldsAmount(wallet->money, 500));
  EXPECT_EQ(gateNotices, 1);
  EXPECT_EQ(catalogue->queueBundels.at(0).GetNumberOfOpened(), 2);
  EXPECT_EQ(Gate(1).value, 12);
  EXPECT_TRUE(HoldsAmount(Gate(1).GetPrice(), 20)) << "10 x 2 once open";
  // Upgrade raises the level and refreshes price and value in one call, where Buy also takes the
  // money. The check-in value falls from 12 to 11.8, held as a float, so a higher level means a
  // smaller value.
  Gate(1).Upgrade();
  EXPECT_TRUE(HoldsAmount(Gate(1).GetPrice(), 120)) << "60 x 2 at level 2";
  EXPECT_DOUBLE_EQ(Gate(1).value, 11.800000190734863);
  MoneyManager::queueNumberChangeNotify.Unsubscribe(token);
}

TEST_F(GameItemsDataManagerTest, OpenGatesCountStopsAtTheFirstClosedOne) {
  StartGame();
  // Gate 0 is open from the start, so gates 0, 1, 2 and 4 are open and gate 3 is closed. The count
  // ends at gate 3 and gives 3, not 4.
  for (int q : {1, 2, 4})
    Gate(q).level = 1;
  EXPECT_EQ(catalogue->queueBundels.at(0).GetNumberOfOpened(), 3);
}

TEST_F(GameItemsDataManagerTest, OpenedAreasAreSavedWhileTheCommandCentreStartsOver) {
  StartGame();
  wallet->Earned(MoneyUnit::Init(1'000, 0));
  // This reference points into the catalogue that RestartGame destroys, which is why the item is
  // looked up again afterwards.
  UpgradableDouble& opening = catalogue->director.items.at(1);
  ASSERT_TRUE(Buy(opening));
  EXPECT_TRUE(HoldsAmount(wallet->money, 1'500)) << "3 500 less the 2 000 opening price";
  // Buy changes just the opening's own level and price, so the number of open areas has to be
  // raised separately. That number is what survives the restart; the opening's level comes from
  // rebuilding, as Save writes no key for it.
  ++catalogue->numberOfOpenedScenarios;

  RestartGame();
  EXPECT_EQ(catalogue->numberOfOpenedScenarios, 2);
  EXPECT_EQ(catalogue->director.items.at(1).level, 1);
  EXPECT_TRUE(HoldsAmount(wallet->money, 1'500));
}

TEST_F(GameItemsDataManagerTest, SaveWritesEveryStatKey) {
  StartGame();
  catalogue->Save();
  EXPECT_EQ(PlayerPrefs::GetInt("numberOfOpenedScenarios", 0), 1);
  // Keys are joined without a separator: "Oil Station" + "value" + "lvl" gives "Oil
  // Stationvaluelvl". Existing saves are found by these exact strings, so renaming an area or a
  // stat would cut players off from their stored levels. Two areas and two gates are sampled here.
  std::vector<std::string> stems;
  for (const char* area : {"Oil Station", "Block 1D"}) {
    for (const char* stat : {"value", "speed", "capacity", "queueSize"})
      stems.push_back(std::string(area) + stat);
  }
  stems.insert(stems.end(), {"Airport Towerfrequency", "Airport Towerlevel", "Base Camp_0newQueueBundlelevel",
                             "Base Camp_7newQueueBundlelevel"});
  for (const std::string& stem : stems) {
    for (const char* suffix : {"val", "val_inc", "inc", "lvl"}) {
      EXPECT_TRUE(PlayerPrefs::HasKey(stem + suffix)) << stem + suffix;
    }
  }
  // Price keys do not follow one pattern: an area adds "_baseValue" to the stat, the tower's
  // frequency adds "_money_baseValue" and a gate uses "basePrice_baseValue". They are spelled out
  // for that reason, and a price takes two keys, ending in "val" and "zzo".
  for (const char* price : {"Oil Stationvalue_baseValue", "Oil StationqueueSize_baseValue",
                            "Airport Towerfrequency_money_baseValue", "Airport Towercapacity_baseValue",
                            "Base Camp_7newQueueBundlebasePrice_baseValue"}) {
    EXPECT_TRUE(PlayerPrefs::HasKey(std::string(price) + "val")) << price;
    EXPECT_TRUE(PlayerPrefs::HasKey(std::string(price) + "zzo")) << price;
  }
  EXPECT_TRUE(PlayerPrefs::HasKey("Oil Stationcapacity_queeue_name"));
  EXPECT_EQ(PlayerPrefs::GetInt("Oil Stationvaluelvl"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("Command Center_1newQueueBundlelevellvl"))
      << "the command centre is not saved";
}

TEST_F(GameItemsDataManagerTest, EveryManagerSavesOnPauseResumeAndQuit) {
  struct Event {
    const char* name;
    void (*send)(FrameLoop&);
  };
  // The lambdas capture nothing, which is what lets them convert to the plain function pointer in
  // Event.
  const std::vector<Event> events = {
      {"pause", [](FrameLoop& loop) { loop.Pause(true); }},
      {"resume", [](FrameLoop& loop) { loop.Pause(false); }},
      {"quit", [](FrameLoop& loop) { loop.Quit(); }},
  };
  for (const Event& event : events) {
    SCOPED_TRACE(event.name);
    // The store is emptied while the previous round's scene still exists. StartGame then tears
    // that scene down, so the check for an empty store also shows that teardown without a quit
    // writes nothing.
    memory.DeleteAll();
    StartGame();
    EXPECT_TRUE(memory.All().empty()) << "loading writes nothing";
    FrameLoop loop(scene.get());
    event.send(loop);
    // One key from each of the three managers: the catalogue, the wallet and the big upgrades.
    EXPECT_TRUE(PlayerPrefs::HasKey("numberOfOpenedScenarios"));
    EXPECT_TRUE(PlayerPrefs::HasKey("k_totalGems"));
    EXPECT_TRUE(PlayerPrefs::HasKey("BigUpgrades_Values"));
  }
}

TEST_F(GameItemsDataManagerTest, NothingIsWrittenWhileDontSaveIsSet) {
  StartGame();
  Area(0).value.level = 5;
  // The flag lives on the catalogue, yet it also has to silence the wallet and the big upgrades,
  // whether a save is asked for directly or comes from pause, resume or quit.
  catalogue->dontSave = true;
  FrameLoop loop(scene.get());
  loop.Pause(true);
  loop.Pause(false);
  catalogue->Save();
  wallet->Save();
  bigUpgrades->Save();
  loop.Quit();
  EXPECT_TRUE(memory.All().empty());

  StartGame();
  EXPECT_TRUE(HoldsAmount(wallet->money, 1'500)) << "a reset game starts with the gift again";
  EXPECT_EQ(Area(0).value.level, 1);
}

// A level that its price table does not cover would cost nothing: every
// stat's top level is the last one a price buys.
TEST_F(GameItemsDataManagerTest, NoStatSellsALevelPastItsPriceTable) {
  // Levels here start at 1, so 23 prices lead from level 1 to level 24.
  StartGame();
  EXPECT_EQ(Airport().level.maxLevel, 24) << "seats have 23 prices";
  EXPECT_EQ(Area(0).value.maxLevel, UpgradableDouble::kValueCurveTopLevel);

  std::vector<UpgradablePrimitive*> stats;
  for (ScenarioModel& area : catalogue->scenarios) {
    stats.insert(stats.end(), {&area.value, &area.speed, &area.capacity, &area.queueSize});
  }
  stats.insert(stats.end(), {&Airport().frequency, &Airport().level});
  for (UpgradableDouble& gate : catalogue->queueBundels.at(0).items)
    stats.push_back(&gate);
  for (UpgradableDouble& opening : catalogue->director.items)
    stats.push_back(&opening);

  LogCapture capture;
  for (UpgradablePrimitive* stat : stats) {
    // One below the top is the last level from which a purchase can be made. For the airport's
    // seats that is level 23, whose price buys level 24.
    stat->level = stat->maxLevel - 1;
    stat->RecalculatePrice();
    EXPECT_TRUE(stat->GetPrice() > MoneyUnit::Init(0.0, 0))
        << stat->_uniqueId << " sells level " << stat->maxLevel << " for nothing";
  }
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace garrison
