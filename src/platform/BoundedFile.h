#pragma once
// Reading files that come from outside the game (scripts, recordings) so
// that no file can hang or exhaust it: only regular files are read (not a
// pipe with no writer, not /dev/zero, not a folder), and only up to a size
// limit, which a refusal states.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace garrison {

enum class Links {
  Follow,  // the file may be reached through a symbolic link
  Refuse,  // a symbolic link in the last component is refused
};

// The file's bytes into *text; false with the reason in *why (a phrase
// such as "it is not a regular file", without the path).
bool ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes, Links links,
                     std::string* text, std::string* why);

// The file's bytes handed to `take` piece by piece, for files too large to
// hold at once; false as above, or when `take` returns false.
bool ReadBoundedFileInPieces(const std::filesystem::path& file, std::uintmax_t maxBytes, Links links,
                             const std::function<bool(const char* data, std::size_t size)>& take,
                             std::string* why);

// Copies a regular file of at most maxBytes; the target is replaced.
bool CopyBoundedFile(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::uintmax_t maxBytes, Links links, std::string* why);

// "16 MB" for a limit in whole megabytes, else its bytes.
std::string SizeText(std::uintmax_t bytes);

}  // namespace garrison
