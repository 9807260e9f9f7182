/*
 * Starts the real executable as a child on a long headless run, sends it SIGINT once its store
 * file exists, and checks how it ended. The evidence comes in three steps: the exit status from
 * waitpid, the message in the redirected output, and the saved values as listed by a second run of
 * the same program. That second run starts only after the first has been reaped, so it reads what
 * the ended game left on disk.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// A file that can't be opened gives an empty string, so the searches below fail instead of
// throwing.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Ctrl-C during a long headless run must save the game and end cleanly.
TEST(HeadlessInterrupt, CtrlCSavesAndExitsCleanly) {
  // The process id keeps test processes running at the same time apart; the removal clears what an
  // earlier process with the same id left.
  const auto dir =
      std::filesystem::temp_directory_path() / ("garrison-interrupt-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string binary = std::string(GARRISON_BINARY_DIR) + "/garrison";
  const std::string out = (dir / "out.txt").string();

  std::vector<std::string> words = {binary,       "--headless",
                                    "--seconds",  "100000",
                                    "--data-dir", (dir / "save").string(),
                                    "--content",  GARRISON_TEST_CONTENT_DIR};
  std::vector<char*> argv;
  for (auto& w : words)
    argv.push_back(w.data());
  // posix_spawn finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  // Wait until the game runs (its store exists), then interrupt it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // After 60 seconds without the file the loop ends too, and the signal is sent all the same.
  while (!std::filesystem::exists(dir / "save" / "prefs.db") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  kill(pid, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A child killed by SIGINT's default action fails here; WEXITSTATUS has a meaning only for one
  // that exited.
  ASSERT_TRUE(WIFEXITED(status)) << "the runner did not exit by itself";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(ReadFile(out).find("interrupted: saved and stopped"), std::string::npos) << ReadFile(out);

  // The quit hooks saved the wallet, time stamp included.
  const std::string list = (dir / "list.txt").string();
  const std::string inspect = binary + " prefs list --data-dir " + (dir / "save").string() + " > " + list;
  ASSERT_EQ(std::system(inspect.c_str()), 0);
  EXPECT_NE(ReadFile(list).find("sysString\tstring\t"), std::string::npos) << ReadFile(list);
  std::filesystem::remove_all(dir);
}

}  // namespace
