#pragma once
// Where the game keeps the files it writes for the player (the save).

#include <filesystem>

namespace garrison {

// $XDG_DATA_HOME/garrison, or ~/.local/share/garrison when XDG_DATA_HOME is
// unset, empty or relative (relative values are ignored, as XDG asks). The
// folder is created when missing; a failure to create it is left to the
// first writer to report, with the reason. Empty when no home folder is
// known at all.
std::filesystem::path DefaultDataDir();

}  // namespace garrison
