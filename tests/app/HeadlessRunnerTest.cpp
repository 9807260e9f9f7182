// The headless runner on the shipped base: a seed reproduces the whole
// summary, and the run is saved through the real store.

#include "app/HeadlessRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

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

HeadlessRun RunFor(double seconds, std::uint32_t seed, const TempDir& save, float timeStep = 1.0f / 60.0f) {
  GameOptions options;
  options.headless = true;
  options.seconds = seconds;
  options.timeStep = timeStep;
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
