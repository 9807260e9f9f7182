// SIGINT, SIGTERM and SIGHUP end every mode without a window as they end
// the windowed game: the save is written, the exit status is 0, and no
// scratch folder is left behind.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ChildProcess.h"
#include "app/Recording.h"
#include "platform/PrefsTestSupport.h"
#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

// The save a run of its own makes under `temporary` (a scratch folder).
std::optional<fs::path> ScratchSave(const fs::path& temporary) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(temporary, ec)) {
    if (fs::exists(entry.path() / kPrefsFileName)) return entry.path() / kPrefsFileName;
  }
  return std::nullopt;
}

bool WaitForScratchSave(const fs::path& temporary) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!ScratchSave(temporary)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

bool HoldsTheWallet(const fs::path& save) {
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(save / kPrefsFileName);
  if (!opened.store) return false;
  const bool held = opened.store->HasKey("totalMoney_baseValueval");
  opened.store->Close();
  return held;
}

TEST(StopSignalTest, EachStopSignalSavesAndExitsCleanlyInEveryMode) {
  TempDir dir;
  const std::string content = GARRISON_TEST_CONTENT_DIR;
  // A recording long enough to be stopped halfway through its replay.
  {
    GameOptions options;
    options.headless = true;
    options.seconds = 600.0;
    options.seed = 5;
    options.dataDir = (dir.Path() / "recorded-save").string();
    options.contentDir = content;
    options.recordDir = (dir.Path() / "bundle").string();
    std::ostringstream out, err;
    ASSERT_EQ(RunRecorded(options, {"garrison"}, out, err), 0) << err.str();
  }
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    const fs::path root = dir.Path() / std::to_string(signal);
    struct Mode {
      const char* name;
      std::vector<std::string> args;
      fs::path save;  // the player's save, which must hold the wallet; empty: none of the player's
      std::unique_ptr<ChildProcess> child;
    };
    Mode modes[] = {
        {"headless",
         {"--headless", "--seconds", "100000", "--data-dir", (root / "headless").string(), "--content",
          content},
         root / "headless"},
        {"simulate",
         {"simulate", "--hours", "1000", "--data-dir", (root / "simulate").string(), "--content", content},
         root / "simulate"},
        {"simulate-scratch", {"simulate", "--hours", "1000", "--content", content}, {}},
        {"replay", {"--replay", (dir.Path() / "bundle").string(), "--content", content}, {}},
    };
    for (Mode& mode : modes) {
      const fs::path temporary = root / (std::string(mode.name) + "-tmp");
      fs::create_directories(temporary);
      mode.child = std::make_unique<ChildProcess>(root, mode.name, mode.args,
                                                  std::vector<std::string>{"TMPDIR=" + temporary.string()});
      ASSERT_TRUE(mode.child->started());
    }
    for (Mode& mode : modes) {
      SCOPED_TRACE(mode.name);
      const fs::path temporary = root / (std::string(mode.name) + "-tmp");
      ASSERT_TRUE(mode.save.empty() ? WaitForScratchSave(temporary)
                                    : WaitForFile(mode.save / kPrefsFileName));
    }
    // Into the run, past the loading.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    for (Mode& mode : modes)
      mode.child->Signal(signal);
    for (Mode& mode : modes) {
      SCOPED_TRACE(mode.name);
      EXPECT_EQ(mode.child->Wait(), 0) << mode.child->err();
      if (!mode.save.empty()) {
        EXPECT_TRUE(HoldsTheWallet(mode.save)) << "the wallet was not saved";
      }
      const fs::path temporary = root / (std::string(mode.name) + "-tmp");
      EXPECT_TRUE(fs::is_empty(temporary)) << "a scratch folder was left in " << temporary;
    }
  }
}

}  // namespace
}  // namespace garrison
