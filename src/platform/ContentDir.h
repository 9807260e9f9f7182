#pragma once
// Where the game reads its scenes, templates and pictures when no --content
// is given.

#include <filesystem>

namespace garrison {

// The content of an installed game (`installedRelative` from the folder of
// `executable`, e.g. <prefix>/bin/../share/garrison) when it holds scenes,
// else `buildTree`: a game run from its build folder reads the source tree.
std::filesystem::path FindContentDir(const std::filesystem::path& executable,
                                     const std::filesystem::path& installedRelative,
                                     const std::filesystem::path& buildTree);

// FindContentDir for the running executable, worked out once.
const std::filesystem::path& DefaultContentDir();

}  // namespace garrison
