// Ctrl-C in the terminal, SIGTERM and SIGHUP (the terminal closed) end the
// windowed game as closing its window does: through the quit hooks, which
// save, and with status 0.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/PrefsTestSupport.h"
#include "platform/sdl/VirtualDisplay.h"
#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {
namespace {

// The exit status of a child, or -1 when it has not ended within `limit`.
int WaitFor(pid_t child, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -1;
}

TEST(SignalQuitTest, ASignalSavesTheGameAndExitsCleanly) {
  VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no display and no Xvfb: the window test needs one";
  TempDir dir;
  const std::string binary = std::string(GARRISON_BINARY_DIR) + "/garrison";
  const std::string displayName = display.name();
  struct Run {
    int signal;
    std::filesystem::path save;
    pid_t child = -1;
  };
  Run runs[] = {{SIGINT, dir.Path() / "interrupted"},
                {SIGTERM, dir.Path() / "terminated"},
                {SIGHUP, dir.Path() / "hung-up"}};
  // The games side by side on the one display.
  for (Run& run : runs) {
    const std::string dataDir = run.save.string();
    run.child = fork();
    ASSERT_GE(run.child, 0);
    if (run.child == 0) {
      setenv("DISPLAY", displayName.c_str(), 1);
      execl(binary.c_str(), binary.c_str(), "--data-dir", dataDir.c_str(), "--content",
            GARRISON_TEST_CONTENT_DIR, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  // The loading screen writes the save first; the base is up a few seconds later.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (const Run& run : runs) {
    while (!std::filesystem::exists(run.save / kPrefsFileName) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  std::this_thread::sleep_for(std::chrono::seconds(8));
  for (const Run& run : runs)
    kill(run.child, run.signal);
  for (const Run& run : runs) {
    SCOPED_TRACE(run.signal);
    EXPECT_EQ(WaitFor(run.child, std::chrono::seconds(20)), 0);
    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(run.save / kPrefsFileName);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_TRUE(opened.store->HasKey("totalMoney_baseValueval")) << "the wallet was not saved";
    opened.store->Close();
  }
}

}  // namespace
}  // namespace garrison
