#pragma once
// Copies of a save made with SQLite's online backup, which reads the
// database page by page under its own lock: a copy of the files of a live
// database could catch a commit half-way, or miss what sits in its journal.
// A copy is written under a temporary name and renamed when whole, and is
// self-contained (no journal beside it), so it can be read, listed and
// restored as a plain file.

#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace garrison {

// Copies the open database into the new file `to`; the reason when it failed
// (nothing is left at `to` then).
std::optional<std::string> BackUpDatabase(sqlite3* from, const std::filesystem::path& to);

// The same from a database file, opened read-only.
std::optional<std::string> CopySaveFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace garrison
