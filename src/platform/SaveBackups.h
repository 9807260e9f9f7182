#pragma once
// The copies of the save kept in backups/ beside it, and which of them stay.
//
// A backup is named by the UTC moment it was taken, prefs-20261226T063500Z.db
// (with -2, -3... for a second one within the same second), so names sort
// by time. After each new backup the newest kKeptLatest stay, and the
// newest of each of the last kKeptDays UTC days (today included); the rest
// are removed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"

namespace garrison {

inline constexpr const char* kBackupsFolderName = "backups";
inline constexpr int kKeptLatest = 5;
inline constexpr int kKeptDays = 7;

std::filesystem::path BackupsFolder(const std::filesystem::path& dataDir);

// attempt 1 has no suffix, attempt 2 ends in -2, and so on.
std::string BackupFileName(DateTime utc, int attempt = 1);
// The moment a backup's name gives, or nothing when the name is not a
// backup's: a plain file name of exactly that shape, so a name taken from
// the command line can never reach outside backups/.
std::optional<DateTime> BackupTime(std::string_view name);
// "2026-12-26 06:35:00 UTC"
std::string BackupTimeText(DateTime utc);

// The backups in the folder, newest first; files of other names are left out.
std::vector<std::string> ListBackups(const std::filesystem::path& dataDir);
// Of these backup names, the ones the rotation removes at `now`.
std::vector<std::string> BackupsToRemove(const std::vector<std::string>& names, DateTime now);

}  // namespace garrison
