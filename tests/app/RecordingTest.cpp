// --record and --replay on the shipped base: a scripted session plays back
// to the same summary, and a bundle that was tampered with is refused.

#include "app/Recording.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/ReplayBundle.h"
#include "platform/PrefsTestSupport.h"
#include "platform/sdl/VirtualDisplay.h"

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

// A bundle comes from outside: links out of it, links in circles, folders
// and devices where files belong, and values no run can have are refused
// with the file, the field and the reason, and nothing outside the bundle
// is read or quoted.
TEST_F(RecordingTest, AHostileBundleIsRefusedWithoutReadingOutsideIt) {
  ASSERT_EQ(Record().status, 0);
  const fs::path copy = dir_.Path() / "pristine";
  fs::copy(bundle(), copy, fs::copy_options::recursive);
  const fs::path secret = dir_.Path() / "secret.txt";
  std::ofstream(secret) << "{\"SECRET-OUTSIDE\": 1}\n";
  const fs::path otherSave = dir_.Path() / "save";
  const auto replace = [](const fs::path& file, const std::function<void()>& put) {
    fs::remove_all(file);
    put();
  };
  const auto set = [](const fs::path& b, const char* field, const nlohmann::json& value) {
    std::ifstream in(b / "bundle.json");
    nlohmann::json manifest = nlohmann::json::parse(in);
    manifest[field] = value;
    in.close();
    std::ofstream(b / "bundle.json") << manifest.dump();
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> tamper;
    const char* reason;
  } cases[] = {
      {"a link in a circle", [](const fs::path& b) { fs::create_directory_symlink(".", b / "loop"); },
       "loop is a symbolic link"},
      {"a file linked to itself",
       [&](const fs::path& b) {
         replace(b / "input.txt", [&] { fs::create_symlink("input.txt", b / "input.txt"); });
       },
       "input.txt is a symbolic link"},
      {"a folder for the manifest",
       [&](const fs::path& b) {
         replace(b / "bundle.json", [&] { fs::create_directory(b / "bundle.json"); });
       },
       "cannot read bundle.json: it is a folder"},
      {"input out of the bundle",
       [&](const fs::path& b) {
         replace(b / "input.txt", [&] { fs::create_symlink(secret, b / "input.txt"); });
       },
       "input.txt is a symbolic link"},
      {"a summary out of the bundle",
       [&](const fs::path& b) {
         replace(b / "summary.json", [&] { fs::create_symlink(secret, b / "summary.json"); });
       },
       "summary.json is a symbolic link"},
      {"another player's save",
       [&](const fs::path& b) {
         replace(b / "save", [&] { fs::create_directory_symlink(otherSave, b / "save"); });
       },
       "save is a symbolic link"},
      {"an endless input",
       [&](const fs::path& b) {
         replace(b / "input.txt", [&] { fs::create_symlink("/dev/zero", b / "input.txt"); });
       },
       "input.txt is a symbolic link"},
      {"a clock at the end of time",
       [&](const fs::path& b) { set(b, "clockStartTicks", std::numeric_limits<std::int64_t>::max()); },
       "\"clockStartTicks\" must be a whole number from 0 to"},
      {"a clock before its start",
       [&](const fs::path& b) { set(b, "clockStartTicks", -std::numeric_limits<std::int64_t>::max()); },
       "\"clockStartTicks\" must be a whole number"},
      {"an offset of centuries",
       [&](const fs::path& b) { set(b, "clockOffsetTicks", std::numeric_limits<std::int64_t>::max()); },
       "\"clockOffsetTicks\" must be a whole number from -504000000000 to 504000000000"},
      {"a clock past every integer", [&](const fs::path& b) { set(b, "clockStartTicks", 1e300); },
       "\"clockStartTicks\" must be a whole number"},
      {"a speed no crowd survives", [&](const fs::path& b) { set(b, "speed", 1e30); },
       "\"speed\" must be a finite number from 0.01 to 1000 (as --speed)"},
      {"a speed the command line refuses", [&](const fs::path& b) { set(b, "speed", 1e6); },
       "\"speed\" must be a finite number from 0.01 to 1000 (as --speed)"},
      {"a run of ages", [&](const fs::path& b) { set(b, "seconds", 1e308); },
       "\"seconds\" must be a finite number from 0 to 315576000 (as --seconds)"},
      {"a step too fine", [&](const fs::path& b) { set(b, "timeStep", 0.0001); }, "\"timeStep\" must be"},
      {"a seed out of range", [&](const fs::path& b) { set(b, "seed", 1e30); },
       "\"seed\" must be a whole number"},
      {"a negative seed", [&](const fs::path& b) { set(b, "seed", -1); }, "\"seed\" must be a whole number"},
      {"a text for a flag", [&](const fs::path& b) { set(b, "windowed", "yes"); },
       "\"windowed\" is not true or false"},
      {"files out of the bundle",
       [&](const fs::path& b) {
         set(b, "files", {{"../secret.txt", "0"}});
       },
       "../secret.txt is missing from the recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(bundle());
    fs::copy(copy, bundle(), fs::copy_options::recursive);
    c.tamper(bundle());
    const Outcome replayed = Replay();
    EXPECT_EQ(replayed.status, 2);
    EXPECT_NE(replayed.err.find(c.reason), std::string::npos) << replayed.err;
    EXPECT_EQ(replayed.err.find("SECRET"), std::string::npos) << replayed.err;
  }
}

// The content hash covers what the run is built from: a template edited
// after the recording is refused, while a navigation mesh the game
// rebuilds for itself is not part of the content.
TEST_F(RecordingTest, TheContentHashCoversTemplatesButNotRebuiltNavigationMeshes) {
  const fs::path content = dir_.Path() / "content";
  fs::copy(GARRISON_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
  GameOptions options = Options();
  options.contentDir = content.string();
  options.seconds = 5.0;
  options.recordDir = bundle().string();
  std::ostringstream ignored;
  ASSERT_EQ(RunRecorded(options, {"garrison"}, ignored, ignored), 0);
  const auto replay = [&] {
    std::ostringstream out, err;
    const int status = RunReplay(bundle().string(), options, out, err);
    return Outcome{status, out.str(), err.str()};
  };

  fs::path mesh;
  for (const auto& entry : fs::directory_iterator(content / "navmesh"))
    mesh = entry.path();
  ASSERT_FALSE(mesh.empty());
  std::ofstream(mesh, std::ios::app) << "rebuilt";
  const Outcome rebuilt = replay();
  EXPECT_EQ(rebuilt.status, 0) << rebuilt.err;

  std::ofstream(content / "templates" / "Soldier.json", std::ios::app) << "\n";
  const Outcome edited = replay();
  EXPECT_EQ(edited.status, 2);
  EXPECT_NE(
      edited.err.find("the content in " + content.string() + " is not the content it was recorded with"),
      std::string::npos)
      << edited.err;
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
