#pragma once
// Checks for `garrison`'s options: numbers within their RunBound, and paths
// that are not empty (an empty --data-dir must not mean the player's save).

#include <CLI/CLI.hpp>

#include "app/RunBounds.h"

namespace garrison {

CLI::Validator Within(const RunBound& bound);
CLI::Validator NonEmptyPath();

}  // namespace garrison
