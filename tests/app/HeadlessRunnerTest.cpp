// The headless runner on the shipped base: a seed reproduces the whole
// summary, and the run is saved through the real store.

#include "app/HeadlessRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/PrefsTestSupport.h"
#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {
namespace {

struct HeadlessRun {
  int status = -1;
  std::string text;
  std::string errors;
  nlohmann::json summary;
};

// A base of four areas with three seats an airplane: the routing draws
// areas, entry points and step-out delays all the time.
void SaveBusyBase(const TempDir& save) {
  const std::unique_ptr<PrefsStore> store = OpenPrefsStore(save.Path());
  store->Set("numberOfOpenedScenarios", std::int32_t{4});
  store->Set("Airport Towerlevellvl", std::int32_t{3});
  store->Commit();
}

HeadlessRun RunFor(double seconds, std::uint32_t seed, const TempDir& save, float timeStep = 1.0f / 60.0f,
                   float speed = 1.0f) {
  GameOptions options;
  options.headless = true;
  options.seconds = seconds;
  options.timeStep = timeStep;
  options.speed = speed;
  options.seed = seed;
  options.dataDir = save.Path().string();
  options.json = true;
  std::ostringstream out, err;
  HeadlessRun run;
  run.status = RunHeadless(options, out, err);
  run.text = out.str();
  run.errors = err.str();
  const std::size_t lastLine = run.text.rfind('\n', run.text.size() - 2);
  run.summary = nlohmann::json::parse(run.text.substr(lastLine + 1), nullptr, false);
  return run;
}

TEST(HeadlessRunnerTest, TheSameSeedGivesTheSameSummaryRunAfterRun) {
  TempDir first, second;
  SaveBusyBase(first);
  SaveBusyBase(second);
  // The coarse step of fast runs, with its crowd steering.
  HeadlessRun a = RunFor(300.0, 5, first, 0.1f);
  HeadlessRun b = RunFor(300.0, 5, second, 0.1f);
  ASSERT_EQ(a.status, 0) << a.errors;
  ASSERT_EQ(b.status, 0) << b.errors;
  ASSERT_TRUE(a.summary.is_object()) << a.text;
  ASSERT_TRUE(b.summary.is_object()) << b.text;
  EXPECT_GT(a.summary["arrived"].get<int>(), 0);
  EXPECT_GT(a.summary["trained"].get<int>(), 0);
  EXPECT_EQ(a.summary["areasOpen"].get<int>(), 4);
  EXPECT_NEAR(a.summary["gameSeconds"].get<double>(), 300.0, 0.05);
  a.summary.erase("wallSeconds");
  b.summary.erase("wallSeconds");
  EXPECT_EQ(a.summary, b.summary);
}

// A fresh game for half an hour, bought nothing, but with the walking-speed
// big upgrade at the given level.
class SameGameTest : public ::testing::TestWithParam<int> {};

// However coarse the frame and however high the speed, the same seed plays
// the same game: a long frame is several rules steps, and no walker misses
// its end. A faster walk is another game, so each level is compared with
// itself at the default step.
TEST_P(SameGameTest, AtAnyStepAndSpeedTheCountsAndTheMoneyStayWithinThreePercent) {
  const struct {
    const char* name;
    float timeStep;
    float speed;
  } runs[] = {{"default step", 1.0f / 60.0f, 1.0f},
              {"--time-step 0.5", 0.5f, 1.0f},
              {"--speed 100", 1.0f / 60.0f, 100.0f}};
  std::vector<nlohmann::json> summaries;
  for (const auto& r : runs) {
    SCOPED_TRACE(r.name);
    TempDir save;
    std::vector<std::int32_t> levels(9, 0);
    levels[2] = GetParam();  // walking speed
    const std::unique_ptr<PrefsStore> store = OpenPrefsStore(save.Path());
    store->Set("BigUpgrades_Values", levels);
    store->Flush();  // on disk before the game opens the file: a commit may still be on its way
    const HeadlessRun run = RunFor(1800.0, 1, save, r.timeStep, r.speed);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_TRUE(run.summary.is_object()) << run.text;
    EXPECT_EQ(run.text.find("warning"), std::string::npos) << run.text;
    EXPECT_EQ(run.summary["stuckSoldiers"].get<int>(), 0);
    summaries.push_back(run.summary);
  }
  const nlohmann::json& reference = summaries.front();
  EXPECT_GT(reference["trained"].get<int>(), 0);
  EXPECT_GT(reference["graduated"].get<int>(), 0);
  const auto money = [](const nlohmann::json& s) {
    return s["money"]["mantissa"].get<double>() * std::pow(1000.0, s["money"]["exponent"].get<int>());
  };
  for (std::size_t i = 1; i < summaries.size(); ++i) {
    SCOPED_TRACE(runs[i].name);
    for (const char* count : {"checkedIn", "trained", "graduated"}) {
      const double expected = reference[count].get<double>();
      EXPECT_NEAR(summaries[i][count].get<double>(), expected, 0.03 * expected) << count;
    }
    EXPECT_NEAR(money(summaries[i]), money(reference), 0.03 * money(reference));
  }
}

INSTANTIATE_TEST_SUITE_P(WalkingSpeedLevel, SameGameTest, ::testing::Values(0, 20));

TEST(HeadlessRunnerTest, TheRunIsSavedToTheStore) {
  TempDir save;
  const HeadlessRun run = RunFor(120.0, 2, save);
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::unique_ptr<PrefsStore> store = OpenPrefsStore(save.Path());
  ASSERT_NE(store, nullptr);
  const std::optional<PrefValue> opened = store->Get("numberOfOpenedScenarios");
  ASSERT_TRUE(opened.has_value()) << "the catalogue saved when the run ended";
  EXPECT_EQ(std::get<std::int32_t>(*opened), run.summary["areasOpen"].get<int>());
  EXPECT_TRUE(store->HasKey("totalMoney_baseValueval"));
}

}  // namespace
}  // namespace garrison
