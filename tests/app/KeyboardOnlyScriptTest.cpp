// A whole session without a mouse, through a script of keys only: the focus
// walks to an area, Return opens it, a digit buys, an arrow pages, Escape
// closes, C opens the Command Center and Return buys the next area. The
// airport tower and the reception are reached the same way.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <tuple>

#include "app/PrefsCommand.h"
#include "app/ScriptedRunSupport.h"
#include "platform/PrefsTestSupport.h"

namespace garrison {
namespace {

class KeyboardOnlyScriptTest : public ::testing::Test {
 protected:
  // A save with two areas open and money for anything.
  void SetUp() override {
    ASSERT_EQ(PlayScript(dir_.Path(), "", 1.0).status, 0);
    for (const auto& [key, type, value] : {std::tuple{"numberOfOpenedScenarios", "int", "2"},
                                           std::tuple{"totalMoney_baseValueval", "string", "5"},
                                           std::tuple{"totalMoney_baseValuezzo", "int", "8"}}) {
      std::ostringstream out, err;
      ASSERT_EQ(RunPrefsCommand({"set", key, type, value}, dir_.Path() / "save", out, err), 0) << err.str();
    }
  }
  nlohmann::json Play(const std::string& script, double seconds) {
    const ScriptedRun run = PlayScript(dir_.Path(), script, seconds);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("before line"), std::string::npos) << run.err;
    return run.summary;
  }

  TempDir dir_;
};

TEST_F(KeyboardOnlyScriptTest, KeysAloneBuyAValueLevelPageOpenTheCommandCenterAndBuyTheNextArea) {
  const nlohmann::json s = Play(
      "0.5 key Tab\n"    // the first area
      "1 key Return\n"   // its pop-up
      "2 key 1\n"        // one value level
      "2.5 key Right\n"  // the second area
      "4 key 1\n"        // its value level
      "5 key Escape\n"
      "6 key C\n"        // the Command Center
      "7 key Return\n",  // the next area
      9.0);
  ASSERT_TRUE(s.is_object());
  EXPECT_EQ(s["areas"][0]["value"], 2);
  EXPECT_EQ(s["areas"][1]["value"], 2);
  EXPECT_EQ(s["numberOfOpenedScenarios"], 3);
}

TEST_F(KeyboardOnlyScriptTest, TheFocusGoesOnToTheReceptionAndTheTowerAndBack) {
  const nlohmann::json s = Play(
      "0.5 key Tab\n1 key Tab\n1.5 key Tab\n"  // areas 1 and 2, then the reception
      "2 key Return\n3 key 1\n4 key 2\n"       // its first gate; the second, to unlock
      "5 key Escape\n6 key Down\n"             // the tower
      "7 key Return\n8 key 1\n9 key 2\n"       // its interval and seats
      "10 key Escape\n11 key Shift+Tab\n"      // back to the reception
      "12 key Return\n13 key Escape\n",
      14.0);
  ASSERT_TRUE(s.is_object());
  EXPECT_EQ(s["gates"][0], 2);
  EXPECT_EQ(s["gates"][1], 1);
  EXPECT_EQ(s["spawners"][0]["frequency"], 2);
  EXPECT_EQ(s["spawners"][0]["level"], 2);
}

}  // namespace
}  // namespace garrison
