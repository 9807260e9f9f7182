// The boosts on the shipped base, played through scripted taps from a
// fresh save: the bonus package pays exactly the amount its pop-up shows,
// and the 30-soldiers boost brings 30 soldiers more than the same run
// without it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "economy/Formatter.h"
#include "economy/MoneyManager.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/PrefsTestSupport.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/input/InputRouter.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "progression/BoostsController.h"
#include "world/TripStatistics.h"

namespace garrison {
namespace {

constexpr double kRunSeconds = 100.0;  // game seconds: the transport has unloaded by 73 s

// The offers come at their first delays: the 30 soldiers at 40 s, the bonus
// package and the investor's car at 45 s. A panel is tapped once the column
// has settled, as a panel easing into its slot may pass over another.
constexpr const char* kTakeBoth =
    "42.5 tap BoostsPanel/3\n"
    "43.5 tap BoostPopUp/WatchButton\n"
    "48.5 tap BoostsPanel/1\n"
    "49.5 tap BoostPopUp/WatchButton\n";

struct Played {
  std::int64_t arrived = 0;
  std::optional<std::string> shown;  // the bonus package's amount as its pop-up showed it
  MoneyUnit before;                  // the wallet just before "Get"
  MoneyUnit after;                   // and just after
  MoneyUnit drawn;                   // what the pop-up drew, which Earned credits twice
  int errors = 0;
};

class BoostsEndToEndTest : public ::testing::Test {
 protected:
  Played Play(const std::string& script) {
    Screen::width = 1280;
    Screen::height = 720;
    Screen::dpiScale = 1.0f;
    TempDir save;
    GameOptions options;
    options.dataDir = save.Path().string();
    options.seed = 5;
    Played played;
    GameSession session(options);
    EXPECT_TRUE(session.Start("LevelScene", std::cerr));
    InputScript::Parsed parsed = InputScript::Parse(script, "boosts.txt");
    EXPECT_TRUE(parsed.errors.empty());
    ScriptPlayer player(std::move(parsed.commands), "boosts.txt", "LevelScene");
    InputRouter router;
    FrameLoop loop;
    LogCapture log;
    BoostsController& boosts = *BoostsController::Instance();
    MoneyManager& wallet = *MoneyManager::Instance();
    const double end = Time::time + kRunSeconds;
    while (Time::time < end) {
      const bool bonusOpen = boosts.selectedBoostIndex == static_cast<int>(BoostType::BoxMoney);
      const MoneyUnit before = wallet.money;
      const std::string label = boosts.moneyLbl != nullptr ? boosts.moneyLbl->text : "";
      const MoneyUnit drawn = boosts.tempMoneyBonus;
      // A tap is delivered before the frame, so nothing else pays meanwhile.
      EXPECT_TRUE(player.BeforeFrame(*SceneManager::Current(), router)) << player.error();
      if (bonusOpen && boosts.selectedBoostIndex == -1) {
        played.shown = label;
        played.before = before;
        played.after = wallet.money;
        played.drawn = drawn;
      }
      loop.Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(player.finished());
    played.arrived = TripStatistics::Counts().arrived;
    played.errors = log.CountLevel(LogLevel::Error);
    loop.Quit();
    return played;
  }
};

TEST_F(BoostsEndToEndTest, TheBonusPackagePaysWhatItShowsAndThirtySoldiersArriveOnTopOfTheUsual) {
  const Played usual = Play("");
  const Played boosted = Play(kTakeBoth);
  EXPECT_EQ(usual.errors, 0);
  EXPECT_EQ(boosted.errors, 0);
  ASSERT_TRUE(boosted.shown.has_value()) << "the bonus package was never granted";
  EXPECT_EQ(Formatter::StringFormat(boosted.after - boosted.before), *boosted.shown);
  const MoneyUnit credited = boosted.before + boosted.drawn + boosted.drawn;
  EXPECT_EQ(boosted.after.value, credited.value);
  EXPECT_EQ(boosted.after.numberOfThreeZeros, credited.numberOfThreeZeros);
  EXPECT_EQ(Formatter::StringFormat(boosted.drawn + boosted.drawn), *boosted.shown);
  EXPECT_EQ(boosted.arrived, usual.arrived + 30);
}

}  // namespace
}  // namespace garrison
