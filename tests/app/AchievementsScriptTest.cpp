// The achievements of the shipped base through scripted taps: a purchase
// completes the airplane-interval target, the heads-up trophy opens the
// pop-up and its cell's button pays the gems, and the rung is saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/PrefsCommand.h"
#include "platform/PrefsTestSupport.h"

namespace garrison {
namespace {

TEST(AchievementsScriptTest, ABoughtLevelCompletesATargetAndItsCellPaysTheGems) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / "play.txt";
  std::ofstream(file) << "0.5 tap Airport Tower\n"
                         "1.5 tap SpawnerPopUp/FrequencyCell/ActionButton\n"
                         "2.5 key Escape\n"
                         "3.5 tap AchievementsButton\n"
                         "4.5 tap AchievementCell1/ActionButton\n";
  GameOptions options;
  options.headless = true;
  options.seconds = 6.0;
  options.seed = 7;
  options.dataDir = (dir.Path() / "save").string();
  options.contentDir = GARRISON_TEST_CONTENT_DIR;
  options.inputScript = file.string();
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(options, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("gems:        2"), std::string::npos) << out.str();

  std::ostringstream saved, why;
  ASSERT_EQ(RunPrefsCommand({"get", "Ach_Values6"}, dir.Path() / "save", saved, why), 0) << why.str();
  EXPECT_EQ(saved.str(), "1\n") << "one rung of the airplane interval collected";
}

}  // namespace
}  // namespace garrison
