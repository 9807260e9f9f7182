// One game per save: a second game, a simulation on the same folder, the
// prefs editor's writes and a save restore or import are turned away while
// a game runs; reading is not;
// and a game killed outright leaves no lock behind.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/ChildProcess.h"
#include "platform/PrefsTestSupport.h"
#include "platform/SaveLock.h"
#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {
namespace {

TEST(SaveLockTest, OneHolderAtATimeAndAskingChangesNothing) {
  TempDir dir;
  std::string message;
  EXPECT_FALSE(SaveLock::IsHeld(dir.Path() / "none", &message));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "none")) << "asking made the folder";

  SaveLock::Result first = SaveLock::Acquire(dir.Path());
  ASSERT_EQ(first.outcome, SaveLock::Outcome::Held) << first.message;
  EXPECT_TRUE(SaveLock::IsHeld(dir.Path(), &message));
  EXPECT_EQ(message, "another Garrison is using the save in " + dir.Path().string());
  // A second request from the same process must be refused as well. A lock that belongs to the
  // process as a whole, such as a POSIX fcntl record lock, would let it through.
  const SaveLock::Result second = SaveLock::Acquire(dir.Path());
  EXPECT_EQ(second.outcome, SaveLock::Outcome::Busy);
  EXPECT_EQ(second.message, message);

  // Destroying the lock object is what releases the save. The next query also shows that the
  // message pointer may be null.
  first.lock.reset();
  EXPECT_FALSE(SaveLock::IsHeld(dir.Path(), nullptr));
  EXPECT_EQ(SaveLock::Acquire(dir.Path()).outcome, SaveLock::Outcome::Held);
}

TEST(SaveLockTest, ASecondGameOnTheSaveIsTurnedAwayUntilTheFirstIsKilled) {
  TempDir dir;
  const std::string save = (dir.Path() / "save").string();
  const std::vector<std::string> common = {"--data-dir", save, "--content", GARRISON_TEST_CONTENT_DIR};
  const auto with = [&common](std::vector<std::string> words) {
    words.insert(words.end(), common.begin(), common.end());
    return words;
  };
  // Far more game time than the test needs, so the first game ends by the signal below and not by
  // itself.
  ChildProcess first(dir.Path(), "first", with({"--headless", "--seconds", "100000"}));
  ASSERT_TRUE(first.started());
  // The store file is the sign that the first game is up. Starting the others sooner could let one
  // of them take the lock instead.
  ASSERT_TRUE(WaitForFile(dir.Path() / "save" / kPrefsFileName));
  const std::string refused = "another Garrison is using the save in " + save;

  // The restore and import cases name files this test never creates, yet they must fail with
  // status 1 and the lock message. The lock is therefore checked before the arguments: without a
  // running game, an unknown backup name gives status 2.
  struct Refused {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"headless", with({"--headless", "--seconds", "1"})},
      {"window", with({"--seconds", "1"})},  // no display here: it falls back to headless, refused the same
      {"simulate",
       {"simulate", "--hours", "0.01", "--data-dir", save, "--content", GARRISON_TEST_CONTENT_DIR}},
      {"prefs-set", {"prefs", "set", "kIsSoundOn", "int", "0", "--data-dir", save}},
      {"prefs-delete", {"prefs", "delete", "kIsSoundOn", "--data-dir", save}},
      {"save-restore", {"save", "restore", "prefs-20261201T000000Z.db", "--data-dir", save}},
      {"save-import", {"save", "import", (dir.Path() / "export.txt").string(), "--data-dir", save}},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    const auto started = std::chrono::steady_clock::now();
    // Both display variables are emptied so that the window case cannot open a window on a
    // developer's desktop.
    ChildProcess second(dir.Path(), c.name, c.args, {"DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(second.Wait(), 1) << second.err();
    EXPECT_NE(second.err().find(refused), std::string::npos) << second.err();
    // The limit is generous for a slow machine, but still catches a command that waits for the
    // lock instead of giving up.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20))
        << "it did not stop at once";
  }
  ChildProcess list(dir.Path(), "list", {"prefs", "list", "--data-dir", save});
  EXPECT_EQ(list.Wait(), 0) << list.err();
  EXPECT_NE(list.out().find("\tint\t"), std::string::npos) << list.out();

  // SIGKILL cannot be caught, so the first game runs no cleanup of its own. The lock has to vanish
  // with the process, or the next game would be turned away.
  first.Signal(SIGKILL);
  EXPECT_EQ(first.Wait(), 128 + SIGKILL);
  ChildProcess after(dir.Path(), "after", with({"--headless", "--seconds", "1"}));
  EXPECT_EQ(after.Wait(), 0) << after.err();
  // The same write that was refused above, now accepted: the one-second game before it has ended
  // and given up the lock too.
  ChildProcess set(dir.Path(), "set", {"prefs", "set", "kIsSoundOn", "int", "0", "--data-dir", save});
  EXPECT_EQ(set.Wait(), 0) << set.err();
}

}  // namespace
}  // namespace garrison
