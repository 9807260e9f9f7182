#include "ui/StatsManager.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "economy/Formatter.h"
#include "platform/Log.h"

#include "content/ShippedBaseTestSupport.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/ui/LinePlot.h"
#include "platform/ui/PopUpStack.h"
#include "world/Coordinator.h"

namespace garrison {
namespace {

void ExpectSameStatistics(const BaseStatistics& a, const BaseStatistics& b) {
  EXPECT_EQ(a.timePlayed, b.timePlayed);
  EXPECT_EQ(a.sinceSample, b.sinceSample);
  EXPECT_EQ(a.arrived, b.arrived);
  EXPECT_EQ(a.trained, b.trained);
  EXPECT_EQ(a.graduated, b.graduated);
  EXPECT_EQ(a.earned.value, b.earned.value);
  EXPECT_EQ(a.earned.numberOfThreeZeros, b.earned.numberOfThreeZeros);
  EXPECT_EQ(a.bestIncome, b.bestIncome);
  EXPECT_EQ(a.minute.income, b.minute.income);
  EXPECT_EQ(a.minute.areaIncome, b.minute.areaIncome);
  ASSERT_EQ(a.ring.size(), b.ring.size());
  for (std::size_t i = 0; i < a.ring.size(); ++i) {
    EXPECT_EQ(a.ring[i].money, b.ring[i].money) << i;
    EXPECT_EQ(a.ring[i].income, b.ring[i].income) << i;
    EXPECT_EQ(a.ring[i].areaIncome, b.ring[i].areaIncome) << i;
  }
}

class StatsManagerTest : public ShippedBaseTest {
 protected:
  // A new session on the same save, as the next start of the game.
  void Reload() {
    session.reset();
    GameOptions options;
    options.dataDir = dataDir.Path().string();
    options.contentDir = GARRISON_TEST_CONTENT_DIR;
    session = std::make_unique<GameSession>(options);
    std::ostringstream err;
    ASSERT_TRUE(session->Start("LevelScene", err)) << err.str();
    scene = SceneManager::Current();
  }
};

// Four minutes of play: the soldiers' counts, the money and the minutes of
// the ring are what the autosave keeps, and the next start reads them back
// exactly; its own play then adds to them.
TEST_F(StatsManagerTest, AllTimeFiguresAndTheRingSurviveAReloadExactly) {
  Frames(2400, 0.1f);
  const BaseStatistics played = StatsManager::Instance()->stats;
  EXPECT_GE(played.timePlayed, 240.0);
  EXPECT_GT(played.arrived, 0.0);
  EXPECT_GT(played.trained, 0.0);
  EXPECT_GT(played.earned.value, 0.0);
  ASSERT_EQ(played.ring.size(), 4u);
  EXPECT_GT(played.bestIncome, 0.0);
  EXPECT_EQ(played.AreaShares()[0], 1.0) << "only the first area is open";

  Coordinator::Instance()->SaveGame();
  PlayerPrefs::Save();  // the commit at the end of the frame
  Reload();
  ExpectSameStatistics(StatsManager::Instance()->stats, played);

  Frames(700, 0.1f);
  const BaseStatistics later = StatsManager::Instance()->stats;
  EXPECT_GT(later.timePlayed, played.timePlayed);
  EXPECT_GE(later.arrived, played.arrived);
  EXPECT_EQ(later.ring.size(), 5u);
}

// A base far along earns more in a minute than a double holds: the
// figures stay at the largest one, and the save keeps them without a word.
TEST_F(StatsManagerTest, EarningsPastTheRangeOfADoubleStayAtTheLargestFigure) {
  LogCapture capture;
  for (int payment = 0; payment < 3; ++payment) {
    wallet->Earned(MoneyUnit::Init(1.0, 104));
    Frames(1);
  }
  EXPECT_EQ(StatsManager::Instance()->stats.minute.income, DBL_MAX);
  Frames(700, 0.1f);
  const BaseStatistics& stats = StatsManager::Instance()->stats;
  ASSERT_FALSE(stats.ring.empty());
  EXPECT_EQ(stats.ring.back().income, DBL_MAX);
  EXPECT_EQ(stats.bestIncome, DBL_MAX);
  Coordinator::Instance()->SaveGame();
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 0);
  EXPECT_EQ(Formatter::PrefGetDouble("Stats_BestIncome", 0.0), DBL_MAX);
}

TEST_F(StatsManagerTest, TheButtonAndTheKeyOpenThePopUpWithTheFiguresAndThePlot) {
  Frames(2400, 0.1f);
  StatsManager* stats = StatsManager::Instance();
  Tap("HUD", "StatsButton");
  EXPECT_TRUE(stats->popUp.isShowingUp);
  Frames(30);
  EXPECT_TRUE(TextOf("StatsPopUp", "TimePlayedLabel").starts_with("Time played: 0 h 04 min"))
      << TextOf("StatsPopUp", "TimePlayedLabel");
  EXPECT_TRUE(TextOf("StatsPopUp", "EarnedLabel").starts_with("Money earned: "));
  const LinePlot* plot = Child("StatsPopUp", "Plot")->GetComponent<LinePlot>();
  ASSERT_EQ(plot->series.size(), 2u);
  EXPECT_EQ(plot->series[0].size(), 4u);
  EXPECT_TRUE(Child("AreaBars", "Bar0")->activeSelf());
  EXPECT_FALSE(Child("AreaBars", "Bar1")->activeSelf());
  EXPECT_EQ(TextOf("Bar0", "Share"), "100%");

  Tap("StatsPopUp", "CloseButton");
  Frames(60);
  EXPECT_FALSE(stats->popUp.isShowingUp);
  scene->SendKeyDown("T");
  EXPECT_TRUE(stats->popUp.isShowingUp);
}

// Saved figures that no game writes are mended, each with its message.
TEST(BaseStatisticsTest, HostileSavedFiguresAreMended) {
  MemoryPrefsStore store;
  PlayerPrefs::Use(&store);
  PlayerPrefs::SetString("Stats_Arrived", "-5");
  PlayerPrefs::SetString("Stats_SinceSample", "1e9");
  PlayerPrefs::SetString("Stats_MoneyRing", "1,2,nan");
  LogCapture capture;
  BaseStatistics stats;
  stats.Load();
  PlayerPrefs::Use(nullptr);
  EXPECT_EQ(stats.arrived, 0.0);
  EXPECT_EQ(stats.sinceSample, BaseStatistics::kSampleSeconds);
  EXPECT_TRUE(stats.ring.empty());
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 3);
  EXPECT_EQ(store.Get("Stats_Arrived"), PrefValue(std::string("0")));
}

}  // namespace
}  // namespace garrison
