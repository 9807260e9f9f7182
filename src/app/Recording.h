#pragma once
// --record DIR and --replay DIR: a run kept in a ReplayBundle, and that
// run played again from the same save, seed, clock and input, ending with
// the same summary.

#include <ostream>
#include <string>
#include <vector>

#include "app/GameOptions.h"

namespace garrison {

// A run as `options` ask, headless or in a window, recorded into
// options.recordDir (a new or empty folder). `commandLine` is kept in the
// bundle for people to read.
int RunRecorded(GameOptions options, const std::vector<std::string>& commandLine, std::ostream& out,
                std::ostream& err);

// Plays the bundle in `dir` from a copy of its save (the player's own save
// is not touched) and compares the summary with the recorded one: 0 when
// they are the same, 1 when they differ, 2 when the bundle cannot be
// replayed (changed files, other content, another build). A windowed
// recording is shown in a window, frame by frame at the lengths it had,
// unless options.headless is set or no window can be opened; ended early
// (Esc, the window closed, a stop signal) it returns 0 without comparing.
// Otherwise it plays headless, a windowed one frame by frame from its
// loading screen.
int RunReplay(const std::string& dir, const GameOptions& options, std::ostream& out, std::ostream& err);

}  // namespace garrison
