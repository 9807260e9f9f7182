#pragma once
// Options shared by the ways `garrison` runs.

#include <cstdint>
#include <optional>
#include <string>

namespace garrison {

struct GameOptions {
  std::string dataDir;     // empty: the user's data directory
  std::string contentDir;  // empty: the content shipped with the build
  bool headless = false;
  double seconds = 60.0;  // game seconds to run headless
  std::optional<std::uint32_t> seed;
  float timeStep = 1.0f / 60.0f;  // seconds per headless frame
  float speed = 1.0f;             // time-scale multiplier
  std::string inputScript;        // --input: a script of taps, holds and keys to play
  std::string recordDir;          // --record: keep the run in this folder to replay it
  bool json = false;
  bool verbose = false;
  bool mute = false;             // desktop: no sound device (headless runs are always silent)
  std::string screenshot;        // desktop: write a PNG of the frame here, then quit
  double screenshotAfter = 3.0;  // desktop: game seconds before that screenshot
};

}  // namespace garrison
