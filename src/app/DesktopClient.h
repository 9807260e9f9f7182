#pragma once
// Runs the game in a window: real frame times, the mouse and fingers on
// the widgets and the touch camera, focus and minimising passed to the
// game, and a save on the way out. With --screenshot it writes a PNG of the
// frame once --after game seconds have passed, and quits.

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "app/GameOptions.h"
#include "app/RunSummary.h"
#include "platform/BoundedFile.h"

namespace garrison {

// RunDesktop's status when there is no display to open a window on; the
// caller may fall back to the headless runner. 2 is bad options, 1 a
// screenshot that could not be written.
inline constexpr int kNoDisplayStatus = 3;

struct InputCommand;

// What a recording or a replay adds to a windowed run.
struct DesktopHooks {
  std::function<void(float)> afterFrame;             // each frame's real seconds, as stepped
  std::function<void(const InputCommand&)> onInput;  // every press, key and script line, as a script line
  std::optional<RunSummary>* summary = nullptr;      // receives the summary when the run ends
  // A recorded run shown again: its frames one by one, each as long as it
  // was, with "replay, frame N of M" in the corner. The player's taps, keys
  // and camera moves are ignored, so they cannot change the run; Esc or
  // closing the window ends it early, without a summary. A screenshot is
  // taken on the way and does not end it.
  const std::vector<float>* frames = nullptr;
  Links scriptLinks = Links::Follow;  // a recording's script must not lead out of its folder
  // The base's warm-up runs its whole length, however long it takes: a
  // replay of the run plays it again exactly.
  bool exactWarmUp = false;
};

int RunDesktop(const GameOptions& options, std::ostream& out, std::ostream& err,
               const DesktopHooks& hooks = {});

}  // namespace garrison
