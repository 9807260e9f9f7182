#pragma once
// A seeded random player for the shipped base: it taps named buttons and
// world objects, holds, presses keys (Escape, arrows, 1-4, letters) and taps
// bare points at random moments, animations included, through the same
// scripted-input player as `--input`, and checks the interface's
// invariants after every frame:
//
//   - each open pop-up, once it has rested, has every widget inside the
//     window and inside its panel;
//   - no world tap can be taken while a pop-up that blocks the world is shown;
//   - the Escape stack holds exactly the pop-ups requested open, drawn in
//     its order;
//   - money and gems never go below 0;
//   - every level bought by an input was paid for: the money fell by the sum
//     of the levels' prices;
//   - the worst frame of the rules (reported; held to 50 ms in builds
//     without sanitizers).
//
// Everything it delivered is kept as script lines, so a failing seed prints
// the script that reproduces it.
//
// Sections: options · the run · choosing inputs · invariants.

#include <string>
#include <vector>

namespace garrison {

struct RandomPlayOptions {
  unsigned seed = 1;
  double minutes = 1.0;  // game minutes
  int width = 1280;      // window pixels
  int height = 720;
  bool richSave = false;          // a wallet that affords many levels, and gems
  float timeStep = 1.0f / 30.0f;  // game seconds a frame
};

struct RandomPlayResult {
  std::vector<std::string> faults;  // the first of each kind, with the game time
  std::string script;               // every input delivered, as `--input` lines
  int inputs = 0;
  int skipped = 0;            // inputs the scripted player could not aim, left out of the script
  double worstFrameMs = 0.0;  // wall time of the slowest frame of the rules
  std::string Describe(const RandomPlayOptions& options) const;
};

RandomPlayResult PlayRandomly(const RandomPlayOptions& options);

}  // namespace garrison
