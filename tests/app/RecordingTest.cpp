// --record and --replay on the shipped base: a scripted session plays back
// to the same summary, and a bundle that was tampered with is refused.

#include "app/Recording.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/ReplayBundle.h"
#include "app/VirtualDisplay.h"
#include "platform/PrefsTestSupport.h"

namespace garrison {
namespace fs = std::filesystem;
namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class RecordingTest : public ::testing::Test {
 protected:
  GameOptions Options() const {
    GameOptions options;
    options.headless = true;
    options.dataDir = (dir_.Path() / "save").string();
    options.contentDir = GARRISON_TEST_CONTENT_DIR;
    return options;
  }
  // A save with some play in it, then a scripted, recorded run from it.
  Outcome Record() {
    GameOptions options = Options();
    options.seconds = 10.0;
    std::ostringstream ignored;
    EXPECT_EQ(RunHeadless(options, ignored, ignored), 0);
    std::ofstream(dir_.Path() / "play.txt") << "0.5 tap Scenarios/Oil Station\n1 key Escape\n2 tap 640 360\n";
    options.seconds = 15.0;
    options.inputScript = (dir_.Path() / "play.txt").string();
    options.recordDir = bundle().string();
    std::ostringstream out, err;
    const int status = RunRecorded(options, {"garrison", "--record", bundle().string()}, out, err);
    return {status, out.str(), err.str()};
  }
  Outcome Replay() {
    std::ostringstream out, err;
    const int status = RunReplay(bundle().string(), Options(), out, err);
    return {status, out.str(), err.str()};
  }
  fs::path bundle() const { return dir_.Path() / "bundle"; }

  TempDir dir_;
};

TEST_F(RecordingTest, ARecordedScriptedSessionReplaysToTheSameSummaryAndLeavesTheSaveAlone) {
  const Outcome recorded = Record();
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  std::ifstream input(bundle() / ReplayBundle::kInput);
  const std::string lines((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
  EXPECT_EQ(lines, "0.5 tap Scenarios/Oil Station\n1 key Escape\n2 tap 640 360\n");
  EXPECT_TRUE(fs::exists(bundle() / "save" / "prefs.db"));

  const std::string saveBefore = HashFile(dir_.Path() / "save" / "prefs.db");
  const Outcome replayed = Replay();
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_NE(replayed.out.find("replay: the same summary as the recording"), std::string::npos)
      << replayed.out;
  EXPECT_EQ(HashFile(dir_.Path() / "save" / "prefs.db"), saveBefore);
}

TEST_F(RecordingTest, ATamperedBundleIsRefusedWithTheReason) {
  ASSERT_EQ(Record().status, 0);
  const fs::path copy = dir_.Path() / "pristine";
  fs::copy(bundle(), copy, fs::copy_options::recursive);
  const auto edit = [](const fs::path& file, const std::function<void(nlohmann::json&)>& change) {
    std::ifstream in(file);
    nlohmann::json value = nlohmann::json::parse(in);
    change(value);
    std::ofstream(file) << value.dump();
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> tamper;
    const char* reason;
  } cases[] = {
      {"an added line",
       [](const fs::path& b) { std::ofstream(b / "input.txt", std::ios::app) << "3 key A\n"; },
       "input.txt was changed after the recording was made"},
      {"a lost summary", [](const fs::path& b) { fs::remove(b / "summary.json"); },
       "summary.json is missing from the recording"},
      {"a slipped-in file", [](const fs::path& b) { std::ofstream(b / "save" / "prefs.db-wal") << "x"; },
       "save/prefs.db-wal was added after the recording was made"},
      {"another build",
       [&](const fs::path& b) {
         edit(b / "bundle.json", [](nlohmann::json& j) { j["version"] = "garrison 0.0.9"; });
       },
       "it was recorded by garrison 0.0.9"},
      {"other content",
       [&](const fs::path& b) { edit(b / "bundle.json", [](nlohmann::json& j) { j["contentHash"] = "0"; }); },
       "is not the content it was recorded with"},
      {"a broken manifest", [](const fs::path& b) { std::ofstream(b / "bundle.json") << "{\"seed\": -1}"; },
       "is not a recording's manifest"},
  };
  for (const Case& c : cases) {
    fs::remove_all(bundle());
    fs::copy(copy, bundle(), fs::copy_options::recursive);
    c.tamper(bundle());
    const Outcome replayed = Replay();
    EXPECT_EQ(replayed.status, 2) << c.what;
    EXPECT_NE(replayed.err.find(c.reason), std::string::npos) << c.what << ": " << replayed.err;
  }
}

// A consistent bundle whose run no longer ends the same: the rules changed
// under an unchanged version.
TEST_F(RecordingTest, AReplayThatEndsDifferentlySaysWhere) {
  ASSERT_EQ(Record().status, 0);
  {
    std::ifstream in(bundle() / ReplayBundle::kSummary);
    nlohmann::json summary = nlohmann::json::parse(in);
    summary["gems"] = 999;
    std::ofstream(bundle() / ReplayBundle::kSummary) << summary.dump();
  }
  std::string error;
  std::optional<ReplayBundle> manifest = ReplayBundle::Read(bundle(), &error);
  ASSERT_FALSE(manifest.has_value());
  ASSERT_EQ(error, "summary.json was changed after the recording was made");
  // Re-sealed, as a rules change would leave it.
  std::ifstream in(bundle() / ReplayBundle::kManifest);
  nlohmann::json sealed = nlohmann::json::parse(in);
  sealed["files"]["summary.json"] = HashFile(bundle() / ReplayBundle::kSummary);
  in.close();
  std::ofstream(bundle() / ReplayBundle::kManifest) << sealed.dump();

  const Outcome replayed = Replay();
  EXPECT_EQ(replayed.status, 1);
  EXPECT_NE(replayed.err.find("ended differently from the recording (gems)"), std::string::npos)
      << replayed.err;
}

TEST_F(RecordingTest, ARecordingNeverWritesIntoAFolderThatHoldsFiles) {
  fs::create_directories(bundle());
  std::ofstream(bundle() / "notes.txt") << "mine";
  const Outcome recorded = Record();
  EXPECT_EQ(recorded.status, 2);
  EXPECT_NE(recorded.err.find("is not empty"), std::string::npos) << recorded.err;
  EXPECT_TRUE(fs::exists(bundle() / "notes.txt"));
}

// A run in a real window, its frames as long as the machine made them,
// plays back headless from its loading screen to the same summary.
TEST_F(RecordingTest, AWindowedRecordingReplaysFrameByFrame) {
  VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no display and no Xvfb: the window recording needs one";
  std::ofstream(dir_.Path() / "play.txt")
      << "0.5 tap Scenarios/Oil Station\n1.5 tap ScenarioPopUp/ValueCell/ActionButton\n2 key Escape\n";
  const std::string command =
      "DISPLAY=" + display.name() + " " + GARRISON_BINARY_DIR + "/garrison --seed 3" + " --data-dir " +
      (dir_.Path() / "save").string() + " --content " + GARRISON_TEST_CONTENT_DIR + " --input " +
      (dir_.Path() / "play.txt").string() + " --record " + bundle().string() + " --screenshot " +
      (dir_.Path() / "still.png").string() + " --after 7 > " + (dir_.Path() / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir_.Path() / "log.txt");
  EXPECT_TRUE(fs::exists(bundle() / ReplayBundle::kFrames));

  const Outcome replayed = Replay();
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_NE(replayed.out.find("replay: the same summary as the recording"), std::string::npos)
      << replayed.out;
  std::ifstream in(bundle() / ReplayBundle::kSummary);
  const nlohmann::json summary = nlohmann::json::parse(in);
  EXPECT_EQ(summary["areas"][0]["value"], 2) << "the scripted purchase was part of the run";
}

}  // namespace
}  // namespace garrison
