#pragma once
// A script of time-stamped input, one command a line:
//
//   T tap X Y             T hold X Y SECONDS
//   T tap NAME            T hold NAME SECONDS
//   T key NAME            (a key by its SDL name: Escape, Return, A, ...;
//                         a name SDL does not know is a bad line)
//
// T is in game seconds from the first frame of the scene the script plays
// in. X and Y are pixels of the 1280x720 reference screen, measured from
// its top-left corner as in a screenshot. NAME is an ObjectPath and may
// hold spaces ("Scenarios/Oil Station"). Blank lines and lines starting
// with '#' are skipped.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/input/ObjectPath.h"

namespace garrison {

enum class InputAction { Tap, Hold, Key };

struct InputCommand {
  int line = 0;       // 1-based, for messages
  double time = 0.0;  // game seconds
  InputAction action = InputAction::Tap;
  std::optional<Vector2> point;  // reference pixels, top-left origin; none: `target`
  std::optional<ObjectPath> target;
  double holdSeconds = 0.0;  // game seconds, for a hold
  std::string key;           // for a key
};

class InputScript {
 public:
  static constexpr float kReferenceWidth = 1280.0f;  // pixels
  static constexpr float kReferenceHeight = 720.0f;  // pixels

  // Longer lines are refused unread: no command needs a tenth of it.
  static constexpr std::size_t kMaxLineLength = 4096;  // bytes
  // Bad lines reported in full; the rest are only counted.
  static constexpr std::size_t kReportedErrors = 5;

  // The first bad lines, each as "SOURCE:LINE: why", and how many lines
  // were bad in all; commands come back in time order (lines of one time
  // in file order).
  struct Parsed {
    std::vector<InputCommand> commands;
    std::vector<std::string> errors;
    std::size_t badLines = 0;
  };
  static Parsed Parse(std::string_view text, const std::string& source);

  // One command as a line of the script, its numbers written so that they
  // read back exactly (recordings are played back frame for frame).
  static std::string Format(const InputCommand& command);
};

}  // namespace garrison
