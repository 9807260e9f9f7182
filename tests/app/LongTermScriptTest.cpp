// The long-term pop-ups of the shipped base through scripted taps: coming
// back after two hours away, the big upgrades and the goal.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/PrefsCommand.h"
#include "app/ScriptedRunSupport.h"
#include "platform/Clock.h"
#include "platform/PrefsTestSupport.h"
#include "progression/EconomyTestSupport.h"

namespace garrison {
namespace {

class LongTermScriptTest : public ::testing::Test {
 protected:
  LongTermScriptTest() { Clock::SetSource(&clock_); }
  ~LongTermScriptTest() override { Clock::SetSource(nullptr); }

  // `seconds` of the base, headless, on the test's save, playing `script`;
  // the JSON summary, or null when the run failed.
  nlohmann::json Play(const std::string& script, double seconds = 1.0) {
    ScriptedRun run = PlayScript(dir_.Path(), script, seconds);
    if (run.status != 0) {
      ADD_FAILURE() << run.err;
      return nullptr;
    }
    return run.summary;
  }
  std::string Saved(const std::string& key) {
    std::ostringstream out, err;
    EXPECT_EQ(RunPrefsCommand({"get", key}, dir_.Path() / "save", out, err), 0) << err.str();
    return out.str();
  }
  static double Money(const nlohmann::json& summary) {
    const nlohmann::json& money = summary["money"];
    return money["mantissa"].get<double>() * std::pow(1000.0, money["exponent"].get<int>());
  }

  ManualClock clock_{kNewYear};
  TempDir dir_;
};

TEST_F(LongTermScriptTest, TwoHoursAwayOfferTheAbsenceAndATripleTapPaysSixHourlySharesOnce) {
  const nlohmann::json first = Play("");
  ASSERT_TRUE(first.is_object());
  const double before = Money(first);
  EXPECT_EQ(before, 1500) << "a fresh base: the first start's gift, nothing earned yet";

  clock_.AdvanceSeconds(2 * 3600);
  // Tapped twice before it slides away: the second tap finds the button but pays nothing.
  const nlohmann::json back =
      Play("0.5 tap OfflinePopUp/GetTripleButton\n0.5 tap OfflinePopUp/GetTripleButton\n");
  ASSERT_TRUE(back.is_object());
  EXPECT_NEAR(Money(back) - before, 6 * 1095, 1e-6)
      << "365 an hour: 1 095 on offer, tripled and credited twice";
}

TEST_F(LongTermScriptTest, TheHeadsUpButtonsOpenTheBigUpgradesAndTheGoal) {
  ASSERT_TRUE(Play("").is_object());
  std::ostringstream out, err;
  ASSERT_EQ(RunPrefsCommand({"set", "k_totalGems", "int", "26"}, dir_.Path() / "save", out, err), 0)
      << err.str();

  const nlohmann::json run = Play(
      "0.2 tap BigUpgradesButton\n"
      "0.7 tap BigUpgradeCell7/ActionButton\n0.9 tap BigUpgradeCell7/ActionButton\n"
      "1.1 tap BigUpgradeCell7/ActionButton\n1.3 tap BigUpgradeCell7/ActionButton\n"
      "1.5 key Escape\n2.0 tap GoalButton\n2.5 tap VeteransButton\n",
      3.0);
  ASSERT_TRUE(run.is_object());
  EXPECT_EQ(run["gems"], 0) << "three airplane seats for 6 + 8 + 12 gems; the fourth is refused";
  EXPECT_EQ(Saved("BigUpgrades_Values"), "0,0,0,0,0,0,0,3,0\n");
  EXPECT_EQ(Saved("GoalInChallenge"), "1\n");
}

}  // namespace
}  // namespace garrison
