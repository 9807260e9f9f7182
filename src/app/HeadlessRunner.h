#pragma once
// Runs the game without a window at a fixed step, for players who want to
// fast-forward, for tests and for benchmarks.

#include <ostream>

#include "app/GameOptions.h"

namespace garrison {

int RunHeadless(const GameOptions& options, std::ostream& out, std::ostream& err);

}  // namespace garrison
