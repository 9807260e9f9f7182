#include "platform/ContentDir.h"

#include <system_error>

namespace garrison {

std::filesystem::path FindContentDir(const std::filesystem::path& executable,
                                     const std::filesystem::path& installedRelative,
                                     const std::filesystem::path& buildTree) {
  if (!executable.empty()) {
    const std::filesystem::path installed = (executable.parent_path() / installedRelative).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_directory(installed / "scenes", ec)) return installed;
  }
  return buildTree;
}

const std::filesystem::path& DefaultContentDir() {
  static const std::filesystem::path dir = [] {
    // The link names the real file even when the game is started through
    // another symbolic link or from another working folder.
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    return FindContentDir(ec ? std::filesystem::path() : executable, GARRISON_INSTALLED_CONTENT_DIR,
                          GARRISON_DEFAULT_CONTENT_DIR);
  }();
  return dir;
}

}  // namespace garrison
