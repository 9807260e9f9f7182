// --record and --replay on the shipped base: a scripted session plays back
// to the same summary, and a bundle that was tampered with is refused.

#include "app/Recording.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/ChildProcess.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayBundle.h"
#include "platform/PrefsTestSupport.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/VirtualDisplay.h"

namespace garrison {
namespace fs = std::filesystem;
namespace {

// What one run left behind: its exit status and its two text streams. The status starts at -1,
// which matches none of the codes the tests expect, so an Outcome nobody filled in cannot pass for
// a result.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Keeps the player's save, the script and the bundle side by side in one temporary folder. Record
// and Replay both begin with Options and so name the same save folder, which is what lets a test
// check that a replay leaves that save alone.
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
    // The same options serve both runs. The first goes out before inputScript and recordDir are
    // set, so it plays unscripted and unrecorded, and the second starts from the save it left.
    GameOptions options = Options();
    options.seconds = 10.0;
    std::ostringstream ignored;
    EXPECT_EQ(RunHeadless(options, ignored, ignored), 0);
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the run opens it. Each line begins with its time, and the last one, 2, falls well
    // inside the run's 15 seconds.
    std::ofstream(dir_.Path() / "play.txt") << "0.5 tap Scenarios/Oil Station\n1 key Escape\n2 tap 640 360\n";
    options.seconds = 15.0;
    options.inputScript = (dir_.Path() / "play.txt").string();
    options.recordDir = bundle().string();
    std::ostringstream out, err;
    const int status = RunRecorded(options, {"garrison", "--record", bundle().string()}, out, err);
    return {status, out.str(), err.str()};
  }
  // Options are made afresh here, without the seconds and the script that Record set, so the
  // length of the run and its inputs have to come from the bundle.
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
  // The lines come back byte for byte as play.txt had them, which holds the number format too: 0.5
  // stays 0.5 and 1 does not become 1.0.
  EXPECT_EQ(lines, "0.5 tap Scenarios/Oil Station\n1 key Escape\n2 tap 640 360\n");
  EXPECT_TRUE(fs::exists(bundle() / "save" / "prefs.db"));

  // Hashed after the recording, which plays on this save itself, and before the replay. Equal
  // hashes then show that the replay left the database as it was, although its options name this
  // very folder.
  const std::string saveBefore = HashFile(dir_.Path() / "save" / "prefs.db");
  const Outcome replayed = Replay();
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_NE(replayed.out.find("replay: the same summary as the recording"), std::string::npos)
      << replayed.out;
  EXPECT_EQ(HashFile(dir_.Path() / "save" / "prefs.db"), saveBefore);
}

TEST_F(RecordingTest, ATamperedBundleIsRefusedWithTheReason) {
  ASSERT_EQ(Record().status, 0);
  // One recording serves all the cases. Each starts from this copy, since otherwise the line added
  // by the first would still be in the bundle for the second and could be the reason reported.
  const fs::path copy = dir_.Path() / "pristine";
  fs::copy(bundle(), copy, fs::copy_options::recursive);
  // Parses the file, lets the callback alter the value in place and writes the whole document
  // back. Opening the output empties the file, so the parse has to be finished by then.
  const auto edit = [](const fs::path& file, const std::function<void(nlohmann::json&)>& change) {
    std::ifstream in(file);
    nlohmann::json value = nlohmann::json::parse(in);
    change(value);
    std::ofstream(file) << value.dump();
  };
  // The reason is a piece of the message, matched with find, so a case can name the file and leave
  // the rest of the wording free.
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
         // The manifest holds the hashes of the other files but is not held to one itself, so this
         // edit is read as it stands and the comparison of versions is what refuses it.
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
    // The old bundle has to go first: fs::copy throws on a file that already exists when no
    // overwrite option is given, and a slipped-in file would otherwise stay behind for the next
    // case.
    fs::remove_all(bundle());
    fs::copy(copy, bundle(), fs::copy_options::recursive);
    c.tamper(bundle());
    const Outcome replayed = Replay();
    // The statuses tell the outcomes apart: 2 for a bundle that is refused, 1 for a run that ended
    // differently, and 0 for the same summary or for a replay the player stopped.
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
  // A marker that would show up in the output if this file were opened and quoted. It is valid
  // JSON, so a link to it in place of the summary would parse without an error.
  std::ofstream(secret) << "{\"SECRET-OUTSIDE\": 1}\n";
  const fs::path otherSave = dir_.Path() / "save";
  // The old entry goes before the callback runs, because a link cannot be created where something
  // already exists. remove_all takes a file and a filled folder alike, and the case that replaces
  // the save needs the second.
  const auto replace = [](const fs::path& file, const std::function<void()>& put) {
    fs::remove_all(file);
    put();
  };
  // Changes one field and leaves the others as recorded, so a refusal can be put down to that
  // field. The reader is closed before the same file is opened for writing.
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
         // A relative target is resolved from the link's own folder, so this link names itself and
         // following it leads nowhere. The inner lambda may hold b by reference because replace
         // calls it before returning.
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
         // Here the folder is the link, and the files behind it are ordinary ones from a real
         // save. Checking only the files would miss it, so the folders on the way have to be
         // checked too.
         replace(b / "save", [&] { fs::create_directory_symlink(otherSave, b / "save"); });
       },
       "save is a symbolic link"},
      {"an endless input",
       [&](const fs::path& b) {
         // This device gives bytes without end, so reading it to its end would never finish. The
         // refusal has to come from the kind of entry, before its contents are read.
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
    // remove_all deletes a link without following it, so clearing up after the case of the other
    // save removes the link and leaves the save it points to.
    fs::remove_all(bundle());
    fs::copy(copy, bundle(), fs::copy_options::recursive);
    c.tamper(bundle());
    const Outcome replayed = Replay();
    EXPECT_EQ(replayed.status, 2);
    EXPECT_NE(replayed.err.find(c.reason), std::string::npos) << replayed.err;
    // Looked for in every case, not just those that link to the file. The search minds capitals,
    // so the last case may name ../secret.txt in its message without matching.
    EXPECT_EQ(replayed.err.find("SECRET"), std::string::npos) << replayed.err;
  }
}

// The content hash covers what the run is built from: a template edited
// after the recording is refused, while a navigation mesh the game
// rebuilds for itself is not part of the content.
TEST_F(RecordingTest, TheContentHashCoversTemplatesButNotRebuiltNavigationMeshes) {
  // A copy, because the test changes two of its files and the other tests run on the shipped
  // folder.
  const fs::path content = dir_.Path() / "content";
  fs::copy(GARRISON_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
  GameOptions options = Options();
  options.contentDir = content.string();
  options.seconds = 5.0;
  options.recordDir = bundle().string();
  std::ostringstream ignored;
  ASSERT_EQ(RunRecorded(options, {"garrison"}, ignored, ignored), 0);
  // The fixture's own Replay names the shipped content, so this one passes the options of the
  // recording, whose contentDir is the copy.
  const auto replay = [&] {
    std::ostringstream out, err;
    const int status = RunReplay(bundle().string(), options, out, err);
    return Outcome{status, out.str(), err.str()};
  };

  // Whichever file is listed last will do. The assertion matters because a stream on an empty path
  // fails silently, and the replay below would then succeed with no mesh changed.
  fs::path mesh;
  for (const auto& entry : fs::directory_iterator(content / "navmesh"))
    mesh = entry.path();
  ASSERT_FALSE(mesh.empty());
  std::ofstream(mesh, std::ios::app) << "rebuilt";
  const Outcome rebuilt = replay();
  EXPECT_EQ(rebuilt.status, 0) << rebuilt.err;

  // A newline at the end leaves the meaning of the JSON as it was, so the refusal shows that the
  // bytes count and not the parsed values. This comes after the replay that has to succeed, since
  // the content stays changed.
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
    // Only the expected summary is altered. The replayed run still ends with its own gems, so the
    // two differ in this one field, the one the message names in brackets.
    summary["gems"] = 999;
    std::ofstream(bundle() / ReplayBundle::kSummary) << summary.dump();
  }
  std::string error;
  // Without a new seal the edit is caught by its hash: Read gives no value and puts the reason in
  // error. The replay would stop here with 2 and never reach the comparison of summaries.
  std::optional<ReplayBundle> manifest = ReplayBundle::Read(bundle(), &error);
  ASSERT_FALSE(manifest.has_value());
  ASSERT_EQ(error, "summary.json was changed after the recording was made");
  // Re-sealed, as a rules change would leave it.
  std::ifstream in(bundle() / ReplayBundle::kManifest);
  nlohmann::json sealed = nlohmann::json::parse(in);
  // The hash is taken from the edited file, whose stream is closed by now, and stored under the
  // file's name within the bundle. The bundle is consistent again, so the difference can show only
  // once the run has ended.
  sealed["files"]["summary.json"] = HashFile(bundle() / ReplayBundle::kSummary);
  in.close();
  std::ofstream(bundle() / ReplayBundle::kManifest) << sealed.dump();

  const Outcome replayed = Replay();
  EXPECT_EQ(replayed.status, 1);
  EXPECT_NE(replayed.err.find("ended differently from the recording (gems)"), std::string::npos)
      << replayed.err;
}

TEST_F(RecordingTest, ARecordingNeverWritesIntoAFolderThatHoldsFiles) {
  // Record's first run has no recordDir and is expected to succeed even here. Only the second
  // meets this folder, so the status checked below is that of RunRecorded.
  fs::create_directories(bundle());
  std::ofstream(bundle() / "notes.txt") << "mine";
  const Outcome recorded = Record();
  EXPECT_EQ(recorded.status, 2);
  EXPECT_NE(recorded.err.find("is not empty"), std::string::npos) << recorded.err;
  EXPECT_TRUE(fs::exists(bundle() / "notes.txt"));
}

// A windowed recording, made on a virtual display, played back headless
// and in a window.
class WindowedRecordingTest : public RecordingTest {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no command below is built with an
    // empty display name.
    if (display_.name().empty()) GTEST_SKIP() << "no display and no Xvfb: the window recording needs one";
    std::ofstream(dir_.Path() / "play.txt")
        << "0.5 tap Scenarios/Oil Station\n1.5 tap ScenarioPopUp/ValueCell/ActionButton\n2 key Escape\n";
  }
  // The scripted play recorded in a window. A save with play in it
  // (`played`) warms its base up behind the loading screen first.
  void Record(bool played = false) {
    // One test records twice. A bundle folder that still holds files would be refused, and a save
    // left from before would turn a first run into a played one.
    fs::remove_all(dir_.Path() / "save");
    fs::remove_all(bundle());
    if (played) {
      GameOptions options = Options();
      options.seconds = 10.0;
      std::ostringstream ignored;
      ASSERT_EQ(RunHeadless(options, ignored, ignored), 0);
    }
    // --verbose logs the warm-up.
    ASSERT_EQ(Garrison(std::string("--seed 3 ") + (played ? "--verbose " : "") + "--data-dir " +
                           (dir_.Path() / "save").string() + " --input " +
                           (dir_.Path() / "play.txt").string() + " --record " + bundle().string() +
                           " --screenshot " + (dir_.Path() / "still.png").string() + " --after 14",
                       "record"),
              0)
        << Log("record");
    ASSERT_TRUE(fs::exists(bundle() / ReplayBundle::kFrames));
    EXPECT_EQ(Log("record").find("The base warmed up") != std::string::npos, played);
  }
  // The executable in the display's window, its output kept under `name`.
  int Garrison(const std::string& arguments, const std::string& name) const {
    // The display is set for this one command, and the two streams go to separate files that Log
    // reads back. Using a name again replaces its earlier output.
    const std::string command = "DISPLAY=" + display_.name() + " " + GARRISON_BINARY_DIR +
                                "/garrison --content " + GARRISON_TEST_CONTENT_DIR + " " + arguments + " > " +
                                (dir_.Path() / (name + ".out")).string() + " 2> " +
                                (dir_.Path() / (name + ".err")).string();
    const int status = std::system(command.c_str());
    // system returns a wait status, not the exit code, so a plain comparison with 2 would not
    // work. A shell that did not exit normally gives -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Puts all of the output before all of the errors, whenever they were written. The order of two
  // lines here is their order in time only if both come from the same stream.
  std::string Log(const std::string& name) const {
    std::string text;
    for (const char* kind : {".out", ".err"}) {
      std::ifstream in(dir_.Path() / (name + kind));
      text += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return text;
  }
  // Pixels of the overlay's plate and of white text in the bottom-left
  // corner, where the overlay sits.
  static std::pair<int, int> OverlayPixels(const PixelImage& image) {
    // The constant holds red in its lowest byte, then green, then blue, while the image stores the
    // bytes in reading order. A plate of 0x332211 would match the bytes 0x11, 0x22, 0x33; the
    // fourth byte is ignored.
    constexpr unsigned plate = DesktopWindow::kOverlayPlate;
    int plates = 0, whites = 0;
    // Covers the last 40 rows and at most 320 columns: rows 680 to 719 in an image 720 high. The
    // image must be at least 40 high, or y would start below 0.
    for (int y = image.height - 40; y < image.height; ++y) {
      for (int x = 0; x < std::min(image.width, 320); ++x) {
        // Four bytes a pixel, row after row: at a width of 1280, x 10 in row 680 starts at (680 *
        // 1280 + 10) * 4 = 3481640. The cast comes first so that the product is not worked out in
        // int.
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        plates += p[0] == (plate & 0xFF) && p[1] == ((plate >> 8) & 0xFF) && p[2] == ((plate >> 16) & 0xFF);
        // Each test adds 0 or 1. White is a range, from 221 up in all three channels, so slightly
        // blended edges of letters still count, while the plate has to match exactly.
        whites += p[0] > 220 && p[1] > 220 && p[2] > 220;
      }
    }
    return {plates, whites};
  }

  // Lives as long as the fixture, so the recording and the replays of one test share a display. An
  // empty name means there is none.
  VirtualDisplay display_;
};

// A run in a real window, its frames as long as the machine made them,
// plays back headless from its loading screen to the same summary, its
// base's warm-up included.
TEST_F(WindowedRecordingTest, ReplaysHeadlessFrameByFrame) {
  for (const bool played : {false, true}) {
    SCOPED_TRACE(played ? "a save with play in it" : "a first run");
    // An ASSERT inside Record leaves only Record. This wrapper ends the test as well, so that no
    // replay runs on a bundle that was not finished.
    ASSERT_NO_FATAL_FAILURE(Record(played));
    // The executable made this bundle and the code linked into the test replays it. Both have to
    // come from the same build, since a recording by another version is refused.
    const Outcome replayed = Replay();
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("replay: the same summary as the recording"), std::string::npos)
        << replayed.out;
    std::ifstream in(bundle() / ReplayBundle::kSummary);
    const nlohmann::json summary = nlohmann::json::parse(in);
    // Two runs in which the taps missed would also agree with each other. This shows that the tap
    // on the button reached the game while it was being recorded.
    EXPECT_EQ(summary["areas"][0]["value"], 2) << "the scripted purchase was part of the run";
  }
}

// In a window the run is shown as it was, marked as a replay, and checked
// as the headless replay checks it: the same summary, the same refusals.
TEST_F(WindowedRecordingTest, ReplaysInAWindowMarkedAsAReplayWithTheSameSummary) {
  ASSERT_NO_FATAL_FAILURE(Record());
  const fs::path shot = dir_.Path() / "replay.png";
  // The still is asked for at 5 and the recording's own was taken at 14, so the replay has more to
  // show after it. The status is that of the whole replay, comparison included.
  ASSERT_EQ(
      Garrison("--replay " + bundle().string() + " --screenshot " + shot.string() + " --after 5", "replay"),
      0)
      << Log("replay");
  const std::string log = Log("replay");
  EXPECT_NE(log.find("replay: the same summary as the recording"), std::string::npos) << log;
  EXPECT_NE(log.find("areas open:"), std::string::npos) << "the summary is printed: " << log;
  // find gives npos for a missing text, which is greater than every position, so this also fails
  // when the screenshot line is absent. The other line was checked above.
  EXPECT_LT(log.find("screenshot: "), log.find("replay: the same summary")) << "a still does not end it";

  const std::optional<PixelImage> replay = ReadPng(shot);
  const std::optional<PixelImage> recorded = ReadPng(dir_.Path() / "still.png");
  ASSERT_TRUE(replay && recorded);
  const auto [plates, letters] = OverlayPixels(*replay);
  // The corner scanned has at most 320 * 40 = 12800 pixels, so these low bounds ask for a plate
  // and for text without fixing the size of either.
  EXPECT_GT(plates, 400) << "the overlay's plate is drawn";
  EXPECT_GT(letters, 40) << "with its text on it";
  // A few pixels of the scene may happen to have the plate's colour. With 401 plate pixels in the
  // replay the division gives 40, so the plain still may have up to 39.
  EXPECT_LT(OverlayPixels(*recorded).first, plates / 10) << "a plain run has no overlay";

  // The same summary file, changed and re-sealed as a rules change would
  // leave it, and an edited input: as refused as they are headless.
  {
    std::ifstream in(bundle() / ReplayBundle::kSummary);
    nlohmann::json summary = nlohmann::json::parse(in);
    summary["gems"] = 999;
    std::ofstream(bundle() / ReplayBundle::kSummary) << summary.dump();
  }
  std::ifstream in(bundle() / ReplayBundle::kManifest);
  nlohmann::json sealed = nlohmann::json::parse(in);
  sealed["files"]["summary.json"] = HashFile(bundle() / ReplayBundle::kSummary);
  in.close();
  std::ofstream(bundle() / ReplayBundle::kManifest) << sealed.dump();
  EXPECT_EQ(Garrison("--replay " + bundle().string(), "differs"), 1) << Log("differs");
  EXPECT_NE(Log("differs").find("ended differently from the recording (gems)"), std::string::npos)
      << Log("differs");

  // Added only after the run above, because it breaks the seal again: from here on the bundle is
  // refused with 2 and the difference in gems can no longer show.
  std::ofstream(bundle() / ReplayBundle::kInput, std::ios::app) << "3 key Escape\n";
  EXPECT_EQ(Garrison("--replay " + bundle().string(), "edited"), 2) << Log("edited");
  EXPECT_NE(Log("edited").find("input.txt was changed after the recording was made"), std::string::npos)
      << Log("edited");
}

// The player's taps and keys during a replay reach nothing: a tap, then
// the keys that open the first area and buy its value, leave the run as it
// was recorded. Esc ends it early, which is no failure.
TEST_F(WindowedRecordingTest, ThePlayersInputChangesNothingAndEscEndsTheReplay) {
  if (!fs::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "xdotool sends the player's input; it is not installed";
  ASSERT_NO_FATAL_FAILURE(Record());
  // Runs the replay as a child process while the inputs are sent, then collects its status and
  // output. Garrison would not do, as it returns only after the program has ended.
  const auto play = [&](const std::string& name, const std::vector<std::string>& inputs) {
    ChildProcess replay(dir_.Path(), name,
                        {"--replay", bundle().string(), "--content", GARRISON_TEST_CONTENT_DIR, "--mute"},
                        {"DISPLAY=" + display_.name()});
    const std::string xdotool = "DISPLAY=" + display_.name() + " xdotool ";
    // This is shell text, not a window's number: each command below expands it anew and looks the
    // window up by process id. With --sync the search waits for the window, and head keeps one if
    // several match.
    const std::string window =
        "$(" + xdotool + "search --sync --pid " + std::to_string(replay.pid()) + " | head -1)";
    // Past the loading screen, into the base.
    std::system((xdotool + "search --sync --pid " + std::to_string(replay.pid()) + " > /dev/null").c_str());
    // Wall time, so the inputs have to fit between loading and the end of the run. Four inputs of
    // 800 ms bring it to about 8.2 seconds, while the recording went on to at least 14.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    for (const std::string& input : inputs) {
      // Keys go to the focused window, so the focus is set in the same call, just before each
      // input.
      std::system((xdotool + "windowfocus " + window + " " + input + " > /dev/null 2>&1").c_str());
      // Time for a pop-up to slide in.
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
    }
    // The output is read only after the child has ended, when its last lines are written.
    const int status = replay.Wait();
    return Outcome{status, replay.out(), replay.err()};
  };
  const Outcome tapped = play("tapped", {"mousemove 640 360 click 1", "key Return", "key 1", "key 1"});
  EXPECT_EQ(tapped.status, 0) << tapped.err;
  EXPECT_NE(tapped.out.find("replay: the same summary as the recording"), std::string::npos) << tapped.out;

  // The recorded script has an Escape of its own, at 2, and the replay above played past it. Only
  // the key the player presses ends a replay.
  const Outcome stopped = play("stopped", {"key Escape"});
  EXPECT_EQ(stopped.status, 0) << stopped.err;
  EXPECT_NE(stopped.out.find("replay: stopped at frame "), std::string::npos) << stopped.out;
  // A run that was cut short has no final summary to compare, so it must not report a match even
  // though its status is 0.
  EXPECT_EQ(stopped.out.find("the same summary"), std::string::npos) << stopped.out;
}

}  // namespace
}  // namespace garrison
