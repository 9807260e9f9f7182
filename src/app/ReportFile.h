#pragma once
// Where `simulate --report` may write its page, and how: never over the
// save (its database, journal, write-ahead log, lock or anything else in a
// save folder), and through a temporary file renamed into place, so a
// failed write leaves no half page and a link is replaced, not followed.

#include <filesystem>
#include <string>
#include <vector>

namespace garrison {

// Empty when `report` may be written; else why not. Links in the path are
// followed to where they lead before it is compared with the folders.
std::string RefusedReportPath(const std::filesystem::path& report,
                              const std::vector<std::filesystem::path>& saveFolders);

bool WriteFileByRename(const std::filesystem::path& file, const std::string& bytes, std::string* why);

}  // namespace garrison
