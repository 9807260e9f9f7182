#pragma once
// Where the game keeps the files it writes for the player: the save, and
// what it can rebuild at any time (the cache).

#include <filesystem>

namespace garrison {

// $XDG_DATA_HOME/garrison, or ~/.local/share/garrison when XDG_DATA_HOME is
// unset, empty or relative (relative values are ignored, as XDG asks). The
// folder is created when missing; a failure to create it is left to the
// first writer to report, with the reason. Empty when no home folder is
// known at all.
std::filesystem::path DefaultDataDir();

// $XDG_CACHE_HOME/garrison, or ~/.cache/garrison, by the same rules; not
// created here. Empty when no home folder is known at all.
std::filesystem::path DefaultCacheDir();

}  // namespace garrison
