// A returning player's base warms up unseen before its first frame is
// drawn: soldiers are at the reception and in the areas at once, and
// nothing the save keeps, nor the money or the counts, differs from a plain
// start. A first run starts as it always did.

#include "app/BaseWarmUp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "app/SimulateCommand.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/Clock.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/PrefsTestSupport.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/sqlite/SqlitePrefsStore.h"
#include "platform/ui/Screen.h"
#include "world/Character.h"
#include "world/CharactersPool.h"
#include "world/Coordinator.h"
#include "world/TripStatistics.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

// A day after the built-up base was saved: the offline earnings are paid
// in the first frame of both starts alike.
constexpr std::int64_t kSavedAt = 63900000000LL * kTicksPerSecond;

struct Started {
  bool fresh = false;
  std::vector<std::pair<std::string, PrefValue>> saved;
  MoneyUnit money;
  int gems = 0;
  TripCounts counts;
  int soldiersAtWork = 0;  // in a reception queue or an area
};

// Starts the base on a copy of `save`, runs its first frame (and the
// warm-up), then has everything kept written as the autosave would.
Started Start(const fs::path& save, bool warmUp) {
  TempDir copy;
  fs::copy(save, copy.Path(), fs::copy_options::recursive);
  ManualClock clock(DateTime{kSavedAt});
  clock.AdvanceSeconds(24 * 3600.0);
  Clock::SetSource(&clock);
  GameOptions options;
  options.headless = true;
  options.dataDir = copy.Path().string();
  options.seed = 7u;
  Started started;
  {
    GameSession session(options);
    std::ostringstream err;
    EXPECT_TRUE(session.Start("LevelScene", err)) << err.str();
    started.fresh = session.startedFresh();
    FrameLoop loop;
    // Long enough for trainings to finish and pay while it lasts.
    WarmUpSettings exact = WarmUpSettings::Exact();
    exact.gameSeconds = 180.0f;
    BaseWarmUp warm(warmUp, exact);
    warm.AfterFrame(loop);
    if (!warmUp) loop.Step(1.0f / 60.0f);
    EXPECT_NEAR(warm.seconds(), warmUp ? exact.gameSeconds : 0.0f, 0.01f);
    for (const GameObject* soldier : CharactersPool::InstanceOrNull()->characters()) {
      const auto* character = soldier->GetComponent<Character>();
      if (!soldier->activeSelf() || character == nullptr) continue;
      const CharacterBaseState* state = character->CurrentState();
      if (state == &character->WalkingInQueueState || state == &character->InScenarioState ||
          state == &character->OccupiedState)
        ++started.soldiersAtWork;
    }
    started.money = MoneyManager::Instance()->money;
    started.gems = MoneyManager::Instance()->gems;
    started.counts = TripStatistics::Counts();
    Coordinator::Instance()->SaveGame();
    PlayerPrefs::Store().Commit();
    started.saved = PlayerPrefs::Store().All();
  }
  Clock::SetSource(nullptr);
  return started;
}

class BaseWarmUpTest : public ::testing::Test {
 protected:
  // A base of four areas with full airplanes landing often, played for a
  // few minutes so that its save holds money, statistics and progress.
  static void SetUpTestSuite() {
    Log::SetConsoleEnabled(false);
    save_ = new TempDir();
    {
      const std::unique_ptr<PrefsStore> store = OpenPrefsStore(save_->Path());
      store->Set(GameItemsDataManager::kOpenedKey, std::int32_t{4});
      store->Set("Airport Towerfrequencylvl", std::int32_t{50});
      store->Set("Airport Towerlevellvl", std::int32_t{12});
      for (int gate = 0; gate < 3; ++gate)
        store->Set("Base Camp_" + std::to_string(gate) + "newQueueBundlelevellvl", std::int32_t{20});
      store->Commit();
    }
    ManualClock clock(DateTime{kSavedAt});
    Clock::SetSource(&clock);
    SimulateOptions built;
    built.hours = 0.1;
    built.dataDir = save_->Path().string();
    std::ostringstream out, err;
    ASSERT_EQ(RunSimulate(built, out, err), 0) << err.str();
    Clock::SetSource(nullptr);
  }
  static void TearDownTestSuite() {
    delete save_;
    save_ = nullptr;
    Log::SetConsoleEnabled(true);
    Time::Reset();
  }
  static TempDir* save_;
};

TempDir* BaseWarmUpTest::save_ = nullptr;

TEST_F(BaseWarmUpTest, ABuiltUpBaseStartsWithSoldiersAtWorkAndEverythingKeptAsAPlainStartHasIt) {
  const Started plain = Start(save_->Path(), false);
  const Started warm = Start(save_->Path(), true);
  EXPECT_FALSE(plain.fresh);
  EXPECT_EQ(plain.soldiersAtWork, 0) << "a plain start's first frame has no one at work yet";
  EXPECT_GE(warm.soldiersAtWork, 5);
  EXPECT_EQ(warm.money, plain.money);
  EXPECT_EQ(warm.gems, plain.gems);
  EXPECT_EQ(warm.counts.arrived, plain.counts.arrived);
  EXPECT_EQ(warm.counts.trained, plain.counts.trained);
  EXPECT_EQ(warm.counts.graduated, plain.counts.graduated);
  ASSERT_EQ(warm.saved.size(), plain.saved.size());
  for (std::size_t i = 0; i < plain.saved.size(); ++i) {
    EXPECT_EQ(warm.saved[i].first, plain.saved[i].first);
    EXPECT_TRUE(warm.saved[i].second == plain.saved[i].second) << plain.saved[i].first;
  }
}

TEST_F(BaseWarmUpTest, AFirstRunIsFresh) {
  TempDir empty;
  EXPECT_TRUE(Start(empty.Path(), false).fresh);
}

}  // namespace
}  // namespace garrison
