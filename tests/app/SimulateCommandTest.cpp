// `garrison simulate` on the shipped base: a short game with the cheapest
// policy ends with a timeline that adds up, and a page that needs no network.

#include "app/SimulateCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/PrefsTestSupport.h"

namespace garrison {
namespace {

TEST(SimulateCommandTest, ACheapestGameBuysAndReportsItsTimeline) {
  TempDir dir;
  SimulateOptions options;
  options.hours = 0.1;  // six game minutes
  options.policy = "cheapest";
  options.seed = 2;
  options.dataDir = (dir.Path() / "save").string();
  options.contentDir = GARRISON_TEST_CONTENT_DIR;
  options.report = (dir.Path() / "report.html").string();
  options.json = true;
  std::ostringstream out, err;
  ASSERT_EQ(RunSimulate(options, out, err), 0) << err.str();

  const std::string text = out.str();
  const std::size_t line = text.find("\n{") + 1;
  const nlohmann::json t = nlohmann::json::parse(text.substr(line, text.find('\n', line) - line));
  EXPECT_EQ(t["policy"], "cheapest");
  ASSERT_GE(t["hourly"].size(), 2u);  // the start and the end
  EXPECT_GT(t["hourly"].back()["bought"].get<int>(), 0);
  EXPECT_NEAR(t["end"]["seconds"].get<double>(), 360.0, 0.2);
  EXPECT_GE(t["longestDeadZone"]["seconds"].get<double>(), 0.0);
  EXPECT_EQ(t["stuckSoldiers"], 0) << "every walker of the coarser crowd steps gets where it goes";
  EXPECT_NE(text.find("longest dead zone:"), std::string::npos) << text;
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "save" / "prefs.db")) << "saved back to the given folder";

  std::ifstream page(options.report);
  const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("<table>"), std::string::npos);
  EXPECT_EQ(html.find("http://"), html.find("http://www.w3.org/2000/svg")) << "only the SVG namespace";
  EXPECT_EQ(html.find("https://"), std::string::npos);
}

TEST(SimulateCommandTest, BadOptionsAreRefused) {
  for (const auto& [policy, hours] : {std::pair{"greedy", 1.0}, std::pair{"none", 0.0}}) {
    SimulateOptions options;
    options.policy = policy;
    options.hours = hours;
    std::ostringstream out, err;
    EXPECT_EQ(RunSimulate(options, out, err), 2) << policy;
    EXPECT_FALSE(err.str().empty());
  }
}

}  // namespace
}  // namespace garrison

namespace garrison {
namespace {

// The report goes nowhere near a save: not over the store, its journals or
// lock, not through a link that leads there, and never half-written over
// a page that was there.
TEST(SimulateCommandTest, AReportThatWouldLandInTheSaveIsRefusedBeforeTheRun) {
  TempDir dir;
  const std::filesystem::path save = dir.Path() / "save";
  std::filesystem::create_directories(save);
  std::ofstream(save / "prefs.db") << "the player's store";
  std::filesystem::create_symlink(save / "prefs.db", dir.Path() / "link.html");
  for (const std::filesystem::path& report :
       {save / "prefs.db", save / "prefs.db-wal", save / "garrison.lock", dir.Path() / "link.html", save}) {
    SCOPED_TRACE(report.string());
    SimulateOptions options;
    options.hours = 0.01;
    options.dataDir = save.string();
    options.contentDir = GARRISON_TEST_CONTENT_DIR;
    options.report = report.string();
    std::ostringstream out, err;
    EXPECT_EQ(RunSimulate(options, out, err), 2);
    EXPECT_NE(err.str().find("will not write the report"), std::string::npos) << err.str();
  }
  std::ifstream store(save / "prefs.db");
  const std::string kept((std::istreambuf_iterator<char>(store)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "the player's store");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(save), {}), 1)
      << "nothing was added to the save";
}

}  // namespace
}  // namespace garrison
