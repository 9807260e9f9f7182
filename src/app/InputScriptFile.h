#pragma once
// Reads the script given to --input; every line that does not parse is
// reported on err, and then there is no script to play.

#include <optional>
#include <ostream>
#include <string>

#include "platform/input/ScriptPlayer.h"

namespace garrison {

// The scene whose first frame starts a script's clock.
inline constexpr const char* kScriptedScene = "LevelScene";

std::optional<ScriptPlayer> LoadInputScript(const std::string& path, std::ostream& err);

}  // namespace garrison
