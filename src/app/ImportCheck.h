#pragma once
// The load's own checks on a save about to be imported, so an import takes
// in what the game would keep: the base is loaded once from a scratch copy
// of the values, headless, with the clock at the save's own last-save
// moment (no absence is paid), for one frame. Every value that load mends,
// always with an error naming its key, replaces the imported one; the
// values it merely writes (a first start's gift, time stamps) are not taken.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Prefs.h"

namespace garrison {

struct ImportCheckResult {
  bool loaded = false;                // false: the base could not be loaded; nothing was mended
  std::vector<std::string> messages;  // the load's errors, in order
  std::vector<std::string> mended;    // the keys whose value was replaced
};

ImportCheckResult CheckLikeALoad(std::map<std::string, PrefValue>& values,
                                 const std::filesystem::path& contentDir);

}  // namespace garrison
