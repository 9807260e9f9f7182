#pragma once
// One game per save folder. A game holds an OS lock (flock) on a lock file
// in the folder for as long as it runs; the kernel drops it when the
// process ends, even by a crash or kill -9, so no stale lock is ever left.
// Anything else that writes the save (the prefs editor, an import) takes
// the same lock for the length of its write, and is refused while a game
// holds it.

#include <filesystem>
#include <memory>
#include <string>

namespace garrison {

class SaveLock {
 public:
  static constexpr const char* kFileName = "garrison.lock";

  enum class Outcome {
    Held,         // the lock is ours until the object goes
    Busy,         // another process holds it; `message` says so
    Unavailable,  // no lock file could be made (a read-only folder); `message` says why
  };
  struct Result {
    Outcome outcome = Outcome::Unavailable;
    std::unique_ptr<SaveLock> lock;  // set when Held
    std::string message;
  };

  // Takes the lock on `dataDir` without waiting, creating the folder and
  // the lock file when missing.
  static Result Acquire(const std::filesystem::path& dataDir);
  // True when a game (or another writer) holds the lock on `dataDir` now;
  // `message` then receives BusyMessage(dataDir). A folder without a lock
  // file is free.
  static bool IsHeld(const std::filesystem::path& dataDir, std::string* message);
  // "another Garrison is using the save in DIR"
  static std::string BusyMessage(const std::filesystem::path& dataDir);

  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  explicit SaveLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace garrison
