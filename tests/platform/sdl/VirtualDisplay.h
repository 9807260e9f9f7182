#pragma once
// A display for tests that open windows: the one in DISPLAY, or a virtual
// display of their own when Xvfb is installed.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace garrison {

// The display the tests draw on: the one set in DISPLAY, or a virtual
// display started for them when Xvfb is installed. Xvfb picks a free
// display number itself and tells it through a pipe, so tests running side
// by side never share or fight over one.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
      name_ = display;
    } else if (std::filesystem::exists("/usr/bin/Xvfb")) {
      Start();
    }
  }
  ~VirtualDisplay() {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":99"; empty when there is none.
  const std::string& name() const { return name_; }

 private:
  void Start() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // The pipe's write end is inherited as it is; Xvfb writes the number there.
    std::string args[] = {"Xvfb",      "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x720x24",
                          "-nolisten", "tcp"};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                    args[5].data(), args[6].data(), args[7].data(), nullptr};
    const int spawned = posix_spawn(&server_, "/usr/bin/Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) server_ = 0;
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    while (server_ > 0 && poll(&ready, 1, 5000) == 1) {
      char c = 0;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }

  std::string name_;
  pid_t server_ = 0;
};

}  // namespace garrison
