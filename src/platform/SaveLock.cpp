/*
 * Takes, probes and releases an exclusive flock on a file in the save folder. The lock belongs to
 * the open descriptor, so a SaveLock object is little more than the owner of that descriptor, and
 * destroying it lets the next process in. Both taking and probing open the file and try once
 * without waiting; they differ in whether the file may be created and whether the descriptor is
 * kept.
 */
#include "platform/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace garrison {
namespace {

// Close-on-exec: a browser the game starts must not keep the save locked
// after the game has quit.
int OpenLockFile(const std::filesystem::path& file, int flags) {
  int fd = -1;
  do {
    // O_NOFOLLOW makes the open fail when the lock file is a symbolic link. A signal may interrupt
    // the call, which then is simply tried again.
    fd = ::open(file.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// On failure errno still holds flock's reason, which both callers read before they close the
// descriptor.
bool TryLock(int fd) {
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

}  // namespace

SaveLock::Result SaveLock::Acquire(const std::filesystem::path& dataDir) {
  Result result;
  std::error_code folderError;
  // The error is not looked at: if the folder could not be made, opening the file below fails and
  // gives the message.
  std::filesystem::create_directories(dataDir, folderError);
  const std::filesystem::path file = dataDir / kFileName;
  const int fd = OpenLockFile(file, O_RDWR | O_CREAT);
  if (fd < 0) {
    result.message = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
    return result;
  }
  if (!TryLock(fd)) {
    // Saved first, as close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      result.outcome = Outcome::Busy;
      result.message = BusyMessage(dataDir);
    } else {
      result.message = "cannot lock " + file.string() + ": " + std::strerror(error);
    }
    return result;
  }
  result.outcome = Outcome::Held;
  result.lock.reset(new SaveLock(fd));
  return result;
}

bool SaveLock::IsHeld(const std::filesystem::path& dataDir, std::string* message) {
  // Read-only and never created: asking must not change the folder.
  const int fd = OpenLockFile(dataDir / kFileName, O_RDONLY);
  // A file that cannot be opened, for whatever reason, counts as not held.
  if (fd < 0) return false;
  // When the lock is free this takes it for a moment; the close below gives it back.
  const bool free = TryLock(fd);
  const bool busy = !free && errno == EWOULDBLOCK;
  ::close(fd);
  if (busy && message != nullptr) *message = BusyMessage(dataDir);
  return busy;
}

std::string SaveLock::BusyMessage(const std::filesystem::path& dataDir) {
  return "another Garrison is using the save in " + dataDir.string();
}

SaveLock::~SaveLock() {
  ::close(fd_);
}

}  // namespace garrison
