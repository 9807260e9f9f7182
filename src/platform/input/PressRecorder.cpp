/*
 * Turns pointer events and keys into InputCommands for onCommand_. BeforeFrame sets the clock's
 * origin and opens the recording one call later; until then Pointer and Key drop their input. A
 * Down stores a press under its pointer id with the name of what it hit, Move may mark it as a
 * drag, and Up turns it into a command. That command leaves at the release but carries the time of
 * the press, so commands can reach the callback out of time order.
 */
#include "platform/input/PressRecorder.h"

#include <algorithm>

#include "platform/CameraController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTreeCache.h"

namespace garrison {
namespace {

// A press that strays further than this from where it started is a drag
// (the touch camera's own threshold, in window points).
float DragPixels() {
  const CameraController* camera = CameraController::InstanceOrNull();
  // With a threshold of 10 points and a dpiScale of 2, a press may stray 20 pixels.
  return (camera != nullptr ? camera->dragThreshold : 10.0f) * Screen::dpiScale;
}

// The object that takes a press on this widget: the nearest button or
// slider above it within its canvas, else the widget itself.
GameObject* Taker(GameObject* hit, const Canvas* canvas) {
  for (Transform* t = hit->transform(); t != nullptr; t = t->parent()) {
    GameObject* object = t->gameObject();
    if (object->GetComponent<Button>() != nullptr || object->GetComponent<Slider>() != nullptr) return object;
    // Tested after the components, so a button on the canvas object itself still counts but
    // nothing above it does.
    if (object == canvas->gameObject()) break;
  }
  return hit;
}

}  // namespace

// The first call with the named scene comes before its frame, so only the call after it proves
// that a frame has run. Once origin_ is set the scene's name is not compared again.
void PressRecorder::BeforeFrame(const Scene& scene) {
  if (origin_) {
    live_ = true;
  } else if (scene.name() == sceneName_) {
    origin_ = Time::time;
  }
}

std::optional<double> PressRecorder::Now() const {
  if (!live_) return std::nullopt;
  // live_ is set only after origin_ has a value, so origin_ can be read here without a test.
  return Time::time - *origin_;
}

std::optional<std::string> PressRecorder::NameAt(Scene& scene, const Vector2& point) const {
  GameObject* target = nullptr;
  // A widget under the point wins; the camera is asked only when the UI has no hit.
  if (const UiNode* hit = UiTreeCache::Hit(scene, point)) {
    target = Taker(hit->object, hit->canvas);
  } else if (const CameraController* camera = CameraController::InstanceOrNull()) {
    if (const std::optional<CameraController::PickHit> picked = camera->Pick(point))
      target = picked->gameObject;
  }
  if (target == nullptr) return std::nullopt;
  // Only a name that finds this very object again will do.
  std::string error;
  const std::optional<ObjectPath> path = ObjectPath::Parse(ObjectPath::FullPath(*target), &error);
  // Two active siblings with the same path both match, so Resolve returns no object and the press
  // is kept as a point instead.
  if (!path || path->Resolve(scene).object != target) return std::nullopt;
  return path->text();
}

void PressRecorder::Pointer(Scene& scene, const PointerEvent& event) {
  const std::optional<double> now = Now();
  if (!now) return;
  switch (event.phase) {
    case PointerPhase::Down:
      presses_[event.pointerId] = Press{*now, event.position, NameAt(scene, event.position), false};
      break;
    case PointerPhase::Move:
      if (auto it = presses_.find(event.pointerId);
          it != presses_.end() && glm::length(event.position - it->second.start) > DragPixels()) {
        // Stays set until the release: a pointer that wanders off and comes back is still a drag.
        it->second.dragged = true;
      }
      break;
    case PointerPhase::Up: {
      const auto it = presses_.find(event.pointerId);
      if (it == presses_.end()) break;
      // Copied because erasing the entry invalidates the iterator.
      const Press press = it->second;
      presses_.erase(it);
      if (press.dragged) break;
      InputCommand command;
      command.time = press.time;
      // Pressed at 2.0 and released at 2.5 gives a Hold of 0.5 seconds; a release at the same
      // clock reading gives a Tap with 0.
      command.action = *now > press.time ? InputAction::Hold : InputAction::Tap;
      command.holdSeconds = *now - press.time;
      std::string error;
      // A point is scaled and its y flipped: on a 2560 x 1440 screen, (640, 1080) becomes x = 640
      // * 1280 / 2560 = 320 and y = 720 - 1080 * 720 / 1440 = 180.
      if (press.name) {
        command.target = ObjectPath::Parse(*press.name, &error);
      } else {
        // The script's reference screen: 1280 x 720 from the top-left corner.
        command.point =
            Vector2(press.start.x * InputScript::kReferenceWidth / static_cast<float>(Screen::width),
                    InputScript::kReferenceHeight -
                        press.start.y * InputScript::kReferenceHeight / static_cast<float>(Screen::height));
      }
      onCommand_(command);
      break;
    }
    case PointerPhase::Cancel:
      presses_.erase(event.pointerId);
      break;
  }
}

void PressRecorder::Key(std::string_view name) {
  const std::optional<double> now = Now();
  if (!now) return;
  InputCommand command;
  command.time = *now;
  command.action = InputAction::Key;
  command.key = std::string(name);
  onCommand_(command);
}

}  // namespace garrison
