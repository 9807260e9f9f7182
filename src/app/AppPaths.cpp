#include "app/AppPaths.h"

#include "platform/DataDir.h"

namespace garrison {

std::filesystem::path ResolveDataDir(const std::string& option) {
  return option.empty() ? DefaultDataDir() : std::filesystem::path(option);
}

std::filesystem::path ResolveContentDir(const std::string& option) {
  return option.empty() ? std::filesystem::path(GARRISON_DEFAULT_CONTENT_DIR) : std::filesystem::path(option);
}

}  // namespace garrison
