// Headless runs driven by an input script on the shipped base.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/ScriptedRunSupport.h"
#include "platform/PrefsTestSupport.h"

namespace garrison {
namespace {

class ScriptedRunTest : public ::testing::Test {
 protected:
  ScriptedRun Run(const std::string& script, double seconds) {
    return PlayScript(dir_.Path(), script, seconds);
  }
  // PlayScript keeps its data in this folder, so its absence shows that the run stopped before it
  // touched a save.
  bool Saved() const { return std::filesystem::exists(dir_.Path() / "save"); }

  TempDir dir_;
};

TEST_F(ScriptedRunTest, ABadScriptIsRefusedBeforeTheRunStarts) {
  const ScriptedRun run = Run("0 key Escape\n1 tap here\n2 tap 2000 20\n3 pinch 1 2\n", 5.0);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("play.txt:3: the point is off"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("play.txt:4: unknown command \"pinch\""), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("play.txt:2:"), std::string::npos) << "\"here\" is a name: " << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(Saved());
}

TEST_F(ScriptedRunTest, ANameTheBaseDoesNotHaveStopsTheRunBeforeAnyLineIsPlayed) {
  // The unknown name is due only at second 4, after a valid tap at 0. The empty output shows that
  // names are looked up before play begins.
  const ScriptedRun run = Run("0 tap Scenarios/Oil Station\n4 tap Scenarios/Barracks\n", 5.0);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("play.txt:2: no object in scene \"LevelScene\" matches \"Scenarios/Barracks\""),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out, "");
}

TEST_F(ScriptedRunTest, TheSummaryListsEveryLevelAndWarnsOfLinesLeftUnplayed) {
  // The run lasts 2 seconds, so the line set for second 9 is never reached. That gives a warning,
  // while the status stays 0.
  const ScriptedRun run = Run("0 tap Scenarios/Oil Station\n0.5 key Escape\n9 key Escape\n", 2.0);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("before line 3 of"), std::string::npos) << run.err;
  const nlohmann::json& s = run.summary;
  ASSERT_TRUE(s.is_object()) << run.out;
  EXPECT_EQ(s["numberOfOpenedScenarios"], 1);
  // All sixteen areas are listed though only one is open, so the index does not depend on
  // progress.
  ASSERT_EQ(s["areas"].size(), 16u);
  EXPECT_EQ(s["areas"][0]["name"], "Oil Station");
  for (const char* stat : {"value", "speed", "capacity", "queueSize"})
    EXPECT_EQ(s["areas"][0][stat], 1) << stat;
  ASSERT_EQ(s["spawners"].size(), 1u);
  EXPECT_EQ(s["spawners"][0]["frequency"], 1);
  EXPECT_EQ(s["spawners"][0]["level"], 1);
  ASSERT_EQ(s["gates"].size(), 8u);
  // In a new game the first gate stands at 1 and the second at 0.
  EXPECT_EQ(s["gates"][0], 1);
  EXPECT_EQ(s["gates"][1], 0);
}

}  // namespace
}  // namespace garrison
