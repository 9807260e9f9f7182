#include "platform/input/ScriptPlayer.h"

#include <string>
#include <unordered_set>

#include "platform/Scene.h"
#include "platform/StopRequest.h"
#include "platform/Time.h"
#include "platform/input/InputRouter.h"
#include "platform/input/ObjectScreenPoint.h"
#include "platform/ui/Screen.h"

namespace garrison {
namespace {

// Frame times are sums of float steps: a line due at 1.0 s must not wait
// for the next frame because sixty steps of 1/60 came to 0.9999999.
constexpr double kDueSlack = 1e-6;

PointerEvent Event(PointerPhase phase, const Vector2& position, int pointerId) {
  PointerEvent event;
  event.phase = phase;
  event.position = position;
  event.pointerId = pointerId;
  return event;
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<InputCommand> commands, std::string source, std::string sceneName)
    : commands_(std::move(commands)), source_(std::move(source)), sceneName_(std::move(sceneName)) {}

bool ScriptPlayer::BeforeFrame(Scene& scene, InputRouter& router) {
  if (!error_.empty()) return false;
  if (!origin_) {
    // The scene's first frame is about to run; nothing is wired before it.
    if (scene.name() == sceneName_) origin_ = Time::time;
    return true;
  }
  // After that first frame every Start has run, and with it the objects
  // the scene makes for itself (a pop-up's rows).
  if (!namesChecked_) {
    namesChecked_ = true;
    if (!CheckNames(scene)) return false;
  }
  const double now = Time::time - *origin_ + kDueSlack;
  for (int played = 0; played < kMaxEventsPerFrame && !StopRequest::Raised(); ++played) {
    const bool holdDue = !holds_.empty() && holds_.top().releaseAt <= now;
    const bool lineDue = next_ < commands_.size() && commands_[next_].time <= now;
    if (!holdDue && !lineDue) return true;
    // A release due at the same moment as a line goes first, so a hold
    // followed by a tap at its end is two presses, not one.
    if (holdDue && (!lineDue || holds_.top().releaseAt <= commands_[next_].time)) {
      const Hold released = holds_.top();
      holds_.pop();
      ReleasePointer(released.pointerId);
      router.Pointer(scene, Event(PointerPhase::Up, released.position, released.pointerId));
      continue;
    }
    if (!Deliver(commands_[next_++], scene, router)) return false;
  }
  return true;
}

bool ScriptPlayer::CheckNames(const Scene& scene) {
  // Each name once: a script may tap the same button thousands of times.
  std::unordered_set<std::string> found;
  for (const InputCommand& command : commands_) {
    if (!command.target || found.contains(command.target->text())) continue;
    found.insert(command.target->text());
    if (command.target->FindAll(scene, true).empty()) {
      return Fail(command,
                  "no object in scene \"" + sceneName_ + "\" matches \"" + command.target->text() + "\"");
    }
  }
  return true;
}

bool ScriptPlayer::Deliver(const InputCommand& command, Scene& scene, InputRouter& router) {
  if (onDelivered) onDelivered(command);
  if (command.action == InputAction::Key) {
    router.Key(scene, command.key);
    return true;
  }
  const std::optional<Vector2> at = Aim(command, scene);
  if (!at) return false;
  const int pointer = TakePointer();
  router.Pointer(scene, Event(PointerPhase::Down, *at, pointer));
  if (command.action == InputAction::Tap) {
    ReleasePointer(pointer);
    router.Pointer(scene, Event(PointerPhase::Up, *at, pointer));
  } else {
    holds_.push(Hold{command.time + command.holdSeconds, pressed_++, pointer, *at});
  }
  return true;
}

std::optional<Vector2> ScriptPlayer::Aim(const InputCommand& command, Scene& scene) {
  if (command.point) {
    // Reference pixels from the top-left corner to the screen's, y up.
    const float sx = static_cast<float>(Screen::width) / InputScript::kReferenceWidth;
    const float sy = static_cast<float>(Screen::height) / InputScript::kReferenceHeight;
    return Vector2(command.point->x * sx, (InputScript::kReferenceHeight - command.point->y) * sy);
  }
  const ObjectPath::Resolution found = command.target->Resolve(scene);
  if (found.object == nullptr) {
    Fail(command, found.error);
    return std::nullopt;
  }
  std::string why;
  std::optional<Vector2> at = ObjectScreenPoint(scene, *found.object, &why);
  if (!at) Fail(command, "cannot tap \"" + command.target->text() + "\": " + why);
  return at;
}

int ScriptPlayer::TakePointer() {
  if (freePointers_.empty()) return nextPointer_++;
  const int id = *freePointers_.begin();
  freePointers_.erase(freePointers_.begin());
  return id;
}

void ScriptPlayer::ReleasePointer(int id) {
  freePointers_.insert(id);
}

bool ScriptPlayer::Fail(const InputCommand& command, const std::string& why) {
  error_ = source_ + ":" + std::to_string(command.line) + ": " + why;
  return false;
}

}  // namespace garrison
