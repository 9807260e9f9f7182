#pragma once
// Reads the script given to --input: a regular file of at most
// kMaxInputScriptBytes. The first lines that do not parse are reported on
// err with a count of the rest, and then there is no script to play.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "platform/BoundedFile.h"
#include "platform/input/ScriptPlayer.h"

namespace garrison {

// The scene whose first frame starts a script's clock.
inline constexpr const char* kScriptedScene = "LevelScene";

// Ten times a night of recorded play.
inline constexpr std::uintmax_t kMaxInputScriptBytes = 16 * 1024 * 1024;

// A recording's script is read with Links::Refuse: it must not lead out of
// its folder.
std::optional<ScriptPlayer> LoadInputScript(const std::string& path, std::ostream& err,
                                            Links links = Links::Follow);

}  // namespace garrison
