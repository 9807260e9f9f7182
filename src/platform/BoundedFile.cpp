/*
 * Reads files under a size limit through a POSIX descriptor. The type and size checks run on the
 * descriptor that is then read, so a path that changes meanwhile cannot swap the file under them,
 * and the read loop counts the bytes again. Reading into a string and copying both go through the
 * piecewise reader and differ in the callback that takes each piece. A failure leaves its reason
 * in *why.
 */
#include "platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace garrison {
namespace {

constexpr std::uintmax_t kMegabyte = 1024 * 1024;

// Closes the descriptor on each way out of the reader. A negative value, OpenRegular's failure
// result, is held but not closed; copying is off so that two owners cannot close the same number.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opened without blocking (a pipe with no writer would wait forever) and
// checked to be a regular file no larger than the limit.
int OpenRegular(const std::filesystem::path& file, std::uintmax_t maxBytes, Links links, std::string* why) {
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
  // Makes open() fail with ELOOP on a link in the last component; links among the folders above it
  // are still followed.
  if (links == Links::Refuse) flags |= O_NOFOLLOW;
  const int fd = ::open(file.c_str(), flags);
  if (fd < 0) {
    *why = errno == ELOOP && links == Links::Refuse ? "it is a symbolic link" : std::strerror(errno);
    return -1;
  }
  // Zeroed so that the mode tests below read a defined value even when fstat fails.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *why = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
    ::close(fd);
    return -1;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    *why = "it is larger than " + SizeText(maxBytes) + ", the most it may hold";
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads the rest of fd in pieces, each handed to `take`; false past maxBytes
// (the file grew after it was checked) or on a read error.
bool ReadAll(int fd, std::uintmax_t maxBytes, std::string* why,
             const std::function<bool(const char* data, std::size_t size)>& take) {
  char buffer[1 << 16];
  std::uintmax_t total = 0;
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal came before any byte was read, so trying again loses nothing.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *why = std::strerror(errno);
      return false;
    }
    if (got == 0) return true;
    total += static_cast<std::uintmax_t>(got);
    // Tested before the piece is handed on, so `take` gets at most maxBytes in total, though it
    // may already hold earlier pieces when the read is refused.
    if (total > maxBytes) {
      *why = "it is larger than " + SizeText(maxBytes) + ", the most it may hold";
      return false;
    }
    if (!take(buffer, static_cast<std::size_t>(got))) {
      *why = "it could not be written";
      return false;
    }
  }
}

}  // namespace

bool ReadBoundedFileInPieces(const std::filesystem::path& file, std::uintmax_t maxBytes, Links links,
                             const std::function<bool(const char* data, std::size_t size)>& take,
                             std::string* why) {
  const FileDescriptor fd(OpenRegular(file, maxBytes, links, why));
  return fd.get() >= 0 && ReadAll(fd.get(), maxBytes, why, take);
}

bool ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes, Links links,
                     std::string* text, std::string* why) {
  // After a failure the text may still hold the pieces read before it.
  text->clear();
  return ReadBoundedFileInPieces(
      file, maxBytes, links,
      [text](const char* data, std::size_t size) {
        text->append(data, size);
        return true;
      },
      why);
}

bool CopyBoundedFile(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::uintmax_t maxBytes, Links links, std::string* why) {
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!out) {
    *why = "cannot write " + to.string();
    return false;
  }
  const bool read = ReadBoundedFileInPieces(
      from, maxBytes, links,
      [&out](const char* data, std::size_t size) {
        return static_cast<bool>(out.write(data, static_cast<std::streamsize>(size)));
      },
      why);
  // Bytes still buffered in the stream can fail as late as this flush, so success is decided after
  // it.
  if (read && !out.flush()) *why = "cannot write " + to.string();
  return read && static_cast<bool>(out);
}

std::string SizeText(std::uintmax_t bytes) {
  // 16777216 gives "16 MB", while 1572864, one and a half megabytes, gives "1572864 bytes": a
  // limit is not rounded.
  if (bytes >= kMegabyte && bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace garrison
