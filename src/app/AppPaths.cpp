/*
 * Turns a folder option into a path: empty text selects the platform's default, other text is
 * taken as given, without checking that the folder exists.
 */
#include "app/AppPaths.h"

#include "platform/ContentDir.h"
#include "platform/DataDir.h"

namespace garrison {

std::filesystem::path ResolveDataDir(const std::string& option) {
  return option.empty() ? DefaultDataDir() : std::filesystem::path(option);
}

std::filesystem::path ResolveContentDir(const std::string& option) {
  return option.empty() ? DefaultContentDir() : std::filesystem::path(option);
}

}  // namespace garrison
