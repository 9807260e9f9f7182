// Two games on one X display: the first copies its save to the clipboard,
// the second pastes it while the first still offers it, as a player moves a
// base from one window (or machine) to another.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "platform/PrefsTestSupport.h"
#include "platform/sdl/VirtualDisplay.h"
#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

int Play(const std::string& display, const fs::path& dir, const std::string& script, const char* seconds) {
  std::ofstream(dir / "play.txt") << script;
  const std::string command = "DISPLAY=" + display + " " + GARRISON_BINARY_DIR +
                              "/garrison --mute --seed 3 --data-dir " + (dir / "save").string() +
                              " --content " + GARRISON_TEST_CONTENT_DIR + " --input " +
                              (dir / "play.txt").string() + " --screenshot " + (dir / "still.png").string() +
                              " --after " + seconds + " > " + (dir / "log.txt").string() + " 2>&1";
  return std::system(command.c_str());
}

void WriteSave(const fs::path& folder, const std::string& marker) {
  fs::create_directories(folder);
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(folder / kPrefsFileName);
  ASSERT_TRUE(opened.store) << opened.error;
  opened.store->Set("marker", marker);
  opened.store->Close();
}

TEST(ClipboardWindowTest, ASaveCopiedInOneGameIsPastedIntoAnother) {
  VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no display and no Xvfb: the clipboard test needs one";
  TempDir dir;
  const fs::path from = dir.Path() / "from", to = dir.Path() / "to";
  WriteSave(from / "save", "the copied base");
  WriteSave(to / "save", "the replaced base");

  // The first game copies early and stays long enough for the second to paste.
  auto copying = std::async(std::launch::async, [&] {
    return Play(display.name(), from, "1 tap SettingsButton\n2.5 tap CopySaveButton\n", "40");
  });
  auto pasting = std::async(std::launch::async, [&] {
    return Play(display.name(), to, "1 tap SettingsButton\n15 tap PasteSaveButton\n16.5 tap ConfirmButton\n",
                "24");
  });
  ASSERT_EQ(pasting.get(), 0) << "see " << (to / "log.txt");
  ASSERT_EQ(copying.get(), 0) << "see " << (from / "log.txt");

  const SqlitePrefsStore::ReadResult pasted = SqlitePrefsStore::Read(to / "save" / kPrefsFileName);
  ASSERT_TRUE(pasted.values) << pasted.error;
  EXPECT_EQ(pasted.values->at("marker"), PrefValue(std::string("the copied base")));
  // The base it replaced is kept among the backups.
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(to / "save" / "backups")) {
    const SqlitePrefsStore::ReadResult backup = SqlitePrefsStore::Read(entry.path());
    kept = kept || (backup.values && backup.values->count("marker") > 0 &&
                    backup.values->at("marker") == PrefValue(std::string("the replaced base")));
  }
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace garrison
