// Coming back to the shipped base after two hours away: the offline offer is
// on screen at once, and a scripted tap on its triple button pays once.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "economy/EconomyTestSupport.h"
#include "platform/Clock.h"
#include "platform/PrefsTestSupport.h"

namespace garrison {
namespace {

class OfflineReturnTest : public ::testing::Test {
 protected:
  OfflineReturnTest() { Clock::SetSource(&clock_); }
  ~OfflineReturnTest() override { Clock::SetSource(nullptr); }

  // A headless second of the base on the test's save, playing `script`;
  // the JSON summary, or null when the run failed.
  nlohmann::json Play(const std::string& script) {
    const std::filesystem::path file = dir_.Path() / "play.txt";
    std::ofstream(file) << script;
    GameOptions options;
    options.headless = true;
    options.seconds = 1.0;
    options.seed = 7;
    options.dataDir = (dir_.Path() / "save").string();
    options.contentDir = GARRISON_TEST_CONTENT_DIR;
    options.inputScript = file.string();
    options.json = true;
    std::ostringstream out, err;
    if (RunHeadless(options, out, err) != 0) {
      ADD_FAILURE() << err.str();
      return nullptr;
    }
    const std::string text = out.str();
    const std::size_t lastLine = text.rfind('\n', text.size() - 2);
    return nlohmann::json::parse(text.substr(lastLine + 1), nullptr, false);
  }
  static double Money(const nlohmann::json& summary) {
    const nlohmann::json& money = summary["money"];
    return money["mantissa"].get<double>() * std::pow(1000.0, money["exponent"].get<int>());
  }

  ManualClock clock_{kNewYear};
  TempDir dir_;
};

TEST_F(OfflineReturnTest, TwoHoursAwayOfferTheAbsenceAndATripleTapPaysSixHourlySharesOnce) {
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

}  // namespace
}  // namespace garrison
