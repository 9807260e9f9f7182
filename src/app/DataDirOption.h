#pragma once
// Resolves the data directory every executable takes as --data-dir.

#include <filesystem>
#include <string>

namespace garrison {

std::filesystem::path ResolveDataDir(const std::string& option);

}  // namespace garrison
