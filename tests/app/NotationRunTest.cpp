// The stored number notation reaches the texts of the runs without a
// window: the headless summary's money text and the simulator's timeline
// and report.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/PrefsCommand.h"
#include "app/ScriptedRunSupport.h"
#include "app/SimulateCommand.h"
#include "economy/Formatter.h"
#include "platform/PrefsTestSupport.h"

namespace garrison {
namespace {

class NotationRunTest : public ::testing::Test {
 protected:
  // A save holding 1.234e15 in scientific notation.
  void SetUp() override {
    // This short run creates the save; the prefs command refuses a folder that holds none.
    ASSERT_EQ(PlayScript(dir_.Path(), "", 0.5).status, 0);
    Set("NumberNotation", "string", "scientific");
    // The amount is stored as a mantissa and a count of three-zero groups: 1.234 with 5 groups is
    // 1.234 * 1000^5 = 1.234e15.
    Set("totalMoney_baseValueval", "string", "1.234");
    Set("totalMoney_baseValuezzo", "int", "5");
  }
  // The notation is a static that outlives the run, so it is put back or later tests in the same
  // process would format their numbers scientifically.
  void TearDown() override { Formatter::notation = NumberNotation::Suffixes; }
  void Set(const char* key, const char* type, const char* value) {
    std::ostringstream out, err;
    ASSERT_EQ(RunPrefsCommand({"set", key, type, value}, dir_.Path() / "save", out, err), 0) << err.str();
  }

  TempDir dir_;
};

TEST_F(NotationRunTest, TheHeadlessSummaryWritesMoneyInTheStoredNotation) {
  const ScriptedRun run = PlayScript(dir_.Path(), "", 0.5);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.summary["money"]["text"], "1.23e15");
}

TEST_F(NotationRunTest, TheSimulatorsTimelineAndReportFollowIt) {
  SimulateOptions options;
  options.hours = 0.02;
  // With no purchases in these 72 game seconds (0.02 h), the stored amount is not spent before it
  // is printed.
  options.policy = "none";
  // The simulator is given the save folder itself, while PlayScript is given its parent.
  options.dataDir = (dir_.Path() / "save").string();
  options.contentDir = GARRISON_TEST_CONTENT_DIR;
  options.report = (dir_.Path() / "report.html").string();
  std::ostringstream out, err;
  ASSERT_EQ(RunSimulate(options, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("1.23e15"), std::string::npos) << out.str();
  std::ifstream page(options.report);
  const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  // Matching the whole table cell proves that the cell holds this text and nothing else.
  EXPECT_NE(html.find("<td>1.23e15</td>"), std::string::npos);
}

}  // namespace
}  // namespace garrison
