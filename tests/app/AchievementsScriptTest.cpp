// The achievements of the shipped base through scripted taps: a purchase
// completes the airplane-interval target, the heads-up trophy opens the
// pop-up and its cell's button pays the gems, and the rung is saved.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/PrefsCommand.h"
#include "app/ScriptedRunSupport.h"
#include "platform/PrefsTestSupport.h"

namespace garrison {
namespace {

TEST(AchievementsScriptTest, ABoughtLevelCompletesATargetAndItsCellPaysTheGems) {
  TempDir dir;
  const ScriptedRun run = PlayScript(dir.Path(),
                                     "0.5 tap Airport Tower\n"
                                     "1.5 tap SpawnerPopUp/FrequencyCell/ActionButton\n"
                                     "2.5 key Escape\n"
                                     "3.5 tap AchievementsButton\n"
                                     "4.5 tap AchievementCell1/ActionButton\n",
                                     6.0);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("gems:        2"), std::string::npos) << run.out;

  std::ostringstream saved, why;
  ASSERT_EQ(RunPrefsCommand({"get", "Ach_Values6"}, dir.Path() / "save", saved, why), 0) << why.str();
  EXPECT_EQ(saved.str(), "1\n") << "one rung of the airplane interval collected";
}

}  // namespace
}  // namespace garrison
