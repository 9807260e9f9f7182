#pragma once
// Plays an input script into a scene as real pointer and key events.
//
// The script's clock starts with the first frame of the named scene (a
// loading screen before it does not count) and runs in game seconds. Before
// each frame the player delivers every command that has come due: a tap is
// a press and a release at one point, a hold releases when its seconds have
// passed. After the scene's first frame, before any line is played, every
// named object must exist in it (active or not); a name is resolved to
// exactly one active object when its line comes due. A failure stops the
// player with a message naming the line.
//
// At most kMaxEventsPerFrame lines and releases are played before one
// frame; the rest, already due, go first before the next frames, so a
// script with thousands of lines at one time plays over several frames
// instead of stalling one.

#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/input/InputScript.h"

namespace garrison {

class InputRouter;
class Scene;

class ScriptPlayer {
 public:
  static constexpr int kMaxEventsPerFrame = 1000;

  ScriptPlayer(std::vector<InputCommand> commands, std::string source, std::string sceneName);

  // Call before every frame with the scene about to be stepped. False once
  // a line could not be played; error() says why.
  bool BeforeFrame(Scene& scene, InputRouter& router);

  // Told of every line as it is delivered (a recording keeps them).
  std::function<void(const InputCommand&)> onDelivered;

  const std::string& error() const { return error_; }
  // Every line delivered and every hold released.
  bool finished() const { return next_ == commands_.size() && holds_.empty(); }
  // The first line not yet delivered (0 when none is left), for a run that
  // ends before the script does.
  int pendingLine() const { return next_ < commands_.size() ? commands_[next_].line : 0; }

 private:
  struct Hold {
    double releaseAt = 0.0;   // script seconds
    std::uint64_t order = 0;  // of pressing: of two holds due at once, the first pressed lets go first
    int pointerId = 0;
    Vector2 position{0.0f};  // screen pixels
  };
  struct ReleasesLater {
    bool operator()(const Hold& a, const Hold& b) const {
      return a.releaseAt != b.releaseAt ? a.releaseAt > b.releaseAt : a.order > b.order;
    }
  };

  bool CheckNames(const Scene& scene);
  bool Deliver(const InputCommand& command, Scene& scene, InputRouter& router);
  std::optional<Vector2> Aim(const InputCommand& command, Scene& scene);
  int TakePointer();
  void ReleasePointer(int id);
  bool Fail(const InputCommand& command, const std::string& why);

  std::vector<InputCommand> commands_;
  std::string source_;
  std::string sceneName_;
  std::optional<double> origin_;  // Time::time at the first frame of the scene
  bool namesChecked_ = false;
  std::size_t next_ = 0;
  std::priority_queue<Hold, std::vector<Hold>, ReleasesLater> holds_;
  std::uint64_t pressed_ = 0;
  // Pointer ids: the lowest one no hold keeps down is taken next.
  std::set<int> freePointers_;
  int nextPointer_ = 0;
  std::string error_;
};

}  // namespace garrison
