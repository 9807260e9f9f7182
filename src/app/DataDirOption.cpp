/*
 * Empty text selects the default data directory; other text becomes the path unchanged, without
 * checking that it exists.
 */
#include "app/DataDirOption.h"

#include "platform/DataDir.h"

namespace garrison {

std::filesystem::path ResolveDataDir(const std::string& option) {
  return option.empty() ? DefaultDataDir() : std::filesystem::path(option);
}

}  // namespace garrison
