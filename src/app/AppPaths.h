#pragma once
// Resolves the folders every executable takes as --data-dir and --content.

#include <filesystem>
#include <string>

namespace garrison {

// Empty: the user's data directory.
std::filesystem::path ResolveDataDir(const std::string& option);
// Empty: the installed content, else the source tree of the build.
std::filesystem::path ResolveContentDir(const std::string& option);

}  // namespace garrison
