#pragma once
// Procedural poses by animation state name. The soldiers' animators name
// states ("_WalkingWithoutRifle", "_IdleStandingWithoutRifle", and whatever
// the training paths ask for); a name is matched, case aside, by the first
// keyword of the table it contains ("walk", "crawl", "shoot", ...), so any
// new training state gets a fitting motion without code. A name matching no
// keyword gets a generic exercise, never a frozen figure.

#include <string_view>

#include "platform/render/Pose.h"

namespace garrison {

enum class PoseKind {
  Idle,
  Walk,
  Run,
  Crawl,
  PushUp,
  Squat,
  JumpingJack,
  Aim,
  Salute,
  Climb,
  Sit,
  Punch,
  Throw,
  Swim,
  Cheer,
  Kneel,
  Exercise,
};

class PoseLibrary {
 public:
  static PoseKind KindFor(std::string_view stateName);
  // `seconds`: time spent in the state; cycles loop.
  static Pose Evaluate(PoseKind kind, float seconds);
  static Pose Evaluate(std::string_view stateName, float seconds) {
    return Evaluate(KindFor(stateName), seconds);
  }
};

}  // namespace garrison
