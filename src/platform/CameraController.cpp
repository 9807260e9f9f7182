/*
 * Turns pointer, zoom and focus input into two values, a ground point and a distance, from which
 * Place() works out the camera's position; the rotation is left alone. Awake derives both values
 * from the placement in the scene. Drags and zooms change them at once, while LateUpdate advances
 * a focus glide, eases the point back within bounds when no pointer is pressed, and places the
 * camera again. Screen points are cast through the camera's current placement, so Place() must run
 * before a cast that should see new values.
 */
#include "platform/CameraController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Scene.h"
#include "platform/SceneOrder.h"
#include "platform/Time.h"
#include "platform/render/MainCameraView.h"
#include "platform/ui/Screen.h"

namespace garrison {
namespace {

// The lens of a camera object that has no Camera component.
constexpr float kDefaultFieldOfView = 60.0f;  // degrees, vertical
constexpr float kNearClip = 0.3f;             // metres
constexpr float kFarClip = 1000.0f;           // metres

// Takes the two bounds in either order, since std::clamp is undefined when the low one exceeds the
// high one.
float ClampBetween(float value, float a, float b) {
  return std::clamp(value, std::min(a, b), std::max(a, b));
}

// A drag past a bound gives way less the further it goes and never more
// than `edge`: the player feels the end of the base instead of a wall.
float Stretch(float value, float a, float b, float edge) {
  const float low = std::min(a, b);
  const float high = std::max(a, b);
  if (edge <= 0.0f) return std::clamp(value, low, high);
  // With an edge of 4, a pull of 4 past the bound gives about 2.5, and a pull of 40 almost the
  // full 4.
  const auto give = [edge](float past) { return edge * (1.0f - std::exp(-past / edge)); };
  if (value < low) return low - give(low - value);
  if (value > high) return high + give(value - high);
  return value;
}

// Which of two colliders of one object it lists first.
bool ComesFirstOn(const GameObject& object, const Collider& a, const Collider& b) {
  for (const auto& c : object.components()) {
    if (c.get() == &a) return true;
    if (c.get() == &b) return false;
  }
  return false;
}

}  // namespace

CameraController::CameraController(const CameraController& other)
    : ComponentT(other),
      SceneSingleton(other),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      boundsMin(other.boundsMin),
      boundsMax(other.boundsMax),
      softEdge(other.softEdge),
      groundHeight(other.groundHeight),
      zoomStep(other.zoomStep),
      focusTime(other.focusTime),
      dragThreshold(other.dragThreshold),
      pickLayerMask(other.pickLayerMask) {}

void CameraController::Awake() {
  RegisterInstance(this);
  const Transform* t = transform();
  const Vector3 eye = t->position();
  const Vector3 forward = t->forward();
  // Follows the view ray down to the ground: from 30 above it with forward.y at -0.6, the distance
  // is -30 / -0.6 = 50. The cut at -0.01 keeps a nearly level view from dividing by almost zero.
  if (forward.y < -0.01f) {
    distance_ = (groundHeight - eye.y) / forward.y;
    target_ = eye + forward * distance_;
  } else {
    // Looking at the horizon: pick a point ahead and look at it from there.
    distance_ = 0.5f * (minDistance + maxDistance);
    target_ = Vector3(eye.x + forward.x * distance_, groundHeight, eye.z + forward.z * distance_);
  }
  // May change the point or the distance just found, so the camera can start elsewhere than the
  // scene placed it.
  Clamp();
  Place();
}

void CameraController::LateUpdate() {
  if (focus_) {
    const float dt = Time::unscaledDeltaTime;
    // The exponential makes the glide independent of the frame rate: after focusTime seconds about
    // 95 percent of the way is done. Unscaled time keeps it moving while game time is slowed or
    // stopped.
    const float k = focusTime > 0.0f ? 1.0f - std::exp(-3.0f * dt / focusTime) : 1.0f;
    target_ += (*focus_ - target_) * k;
    // Easing alone would never quite arrive, so the last centimetre is jumped and the glide ends.
    if (glm::length(*focus_ - target_) < 0.01f) {
      target_ = *focus_;
      focus_.reset();
    }
  }
  // A pressed pointer holds the stretch; the pull back waits for its release.
  if (press_.pointer < 0) SettleIntoBounds();
  Place();
}

CameraView CameraController::View() const {
  if (const Camera* lens = GetComponent<Camera>()) return ViewOf(*lens);
  const Transform* t = transform();
  return CameraView(t->position(), t->rotation(), kDefaultFieldOfView, kNearClip, kFarClip,
                    Vector2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)));
}

void CameraController::Place() {
  // Backing off against the view direction keeps the ground point in the middle of the view.
  transform()->SetPosition(target_ - transform()->forward() * distance_);
}

std::pair<Vector2, Vector2> CameraController::Bounds() const {
  const Vector2 lo = glm::min(boundsMin, boundsMax);
  const Vector2 hi = glm::max(boundsMin, boundsMax);
  const Vector2 middle = (lo + hi) * 0.5f;
  const float margin = std::max(viewMargin, 0.0f) * distance_;
  // With bounds of -60 to 60, a viewMargin of 0.5 and a distance of 40, the margin is 20 and
  // leaves -40 to 40. A margin of 70 would cross the sides over, so both stop at the middle, 0.
  return {glm::min(lo + margin, middle), glm::max(hi - margin, middle)};
}

void CameraController::SettleIntoBounds() {
  // The bounds are two-dimensional: their y is the world's z.
  const auto [lo, hi] = Bounds();
  const Vector3 inside(ClampBetween(target_.x, lo.x, hi.x), groundHeight,
                       ClampBetween(target_.z, lo.y, hi.y));
  // Closes about 63 percent of the gap in each tenth of a second, whatever the frame rate.
  const float k = 1.0f - std::exp(-10.0f * Time::unscaledDeltaTime);
  target_ += (inside - target_) * k;
  if (glm::length(inside - target_) < 0.01f) target_ = inside;
}

void CameraController::Clamp() {
  // The distance goes first, because Bounds() depends on it through viewMargin.
  distance_ = ClampBetween(distance_, minDistance, maxDistance);
  const auto [lo, hi] = Bounds();
  target_.x = ClampBetween(target_.x, lo.x, hi.x);
  target_.z = ClampBetween(target_.z, lo.y, hi.y);
  target_.y = groundHeight;
}

std::optional<Vector3> CameraController::GroundUnder(const Vector2& screenPoint) const {
  const Ray ray = View().ScreenPointToRay(screenPoint);
  if (ray.direction.y > -1e-4f) return std::nullopt;  // at or above the horizon
  const float along = (groundHeight - ray.origin.y) / ray.direction.y;
  // Negative when the camera is below the ground plane: the crossing would lie behind it.
  if (along < 0.0f) return std::nullopt;
  return ray.origin + ray.direction * along;
}

// --- input -----------------------------------------------------------------

void CameraController::HandlePointer(const PointerEvent& event) {
  switch (event.phase) {
    case PointerPhase::Down:
      // A second finger while one is down is a pinch, which comes as Zoom.
      if (press_.pointer < 0) {
        press_ = Press{event.pointerId, event.position, event.position, false};
        unstretched_ = target_;
      }
      break;
    case PointerPhase::Move: {
      if (event.pointerId != press_.pointer) break;
      // At a dpiScale of 2, a threshold of 10 points allows 20 pixels. Once passed, the press
      // stays a drag until it ends, even if the pointer returns to its start.
      if (!press_.dragging && glm::length(event.position - press_.start) > dragThreshold * Screen::dpiScale) {
        press_.dragging = true;
        focus_.reset();  // the player takes over
      }
      if (press_.dragging) {
        // Both points are cast through the same placement, and their difference moves the camera
        // against the finger. If either misses the ground, this move is left out.
        const std::optional<Vector3> from = GroundUnder(press_.last);
        const std::optional<Vector3> to = GroundUnder(event.position);
        if (from && to) {
          // Stretch from where the pointer would have the point, so the
          // resistance does not pile up over many small moves.
          unstretched_ += *from - *to;
          const auto [lo, hi] = Bounds();
          target_.x = Stretch(unstretched_.x, lo.x, hi.x, softEdge);
          target_.z = Stretch(unstretched_.z, lo.y, hi.y, softEdge);
          Place();
        }
      }
      // Kept up to date before a drag starts too, so the drag does not begin with a jump over the
      // distance already wandered.
      press_.last = event.position;
      break;
    }
    case PointerPhase::Up:
      if (event.pointerId != press_.pointer) break;
      if (!press_.dragging) Tap(event.position);
      press_ = Press{};
      break;
    // Ends the press without a tap.
    case PointerPhase::Cancel:
      if (event.pointerId == press_.pointer) press_ = Press{};
      break;
  }
}

void CameraController::Zoom(float steps, const Vector2& screenPoint) {
  // A NaN would stick in distance_ and spoil each later placement.
  if (!std::isfinite(steps) || steps == 0.0f) return;
  const std::optional<Vector3> before = GroundUnder(screenPoint);
  const float step = std::clamp(zoomStep, 0.0f, 0.9f);
  // Steps multiply, so in and out cancel: with a zoomStep of 0.12, one step in takes 40 to 35.2
  // and one step out brings it back. The cap of 0.9 keeps the factor above zero.
  distance_ *= std::pow(1.0f - step, steps);
  Clamp();
  // Needed before the second cast, which must see the new distance.
  Place();
  // Keep the ground under the pointer where it was, so the zoom goes towards it.
  const std::optional<Vector3> after = GroundUnder(screenPoint);
  if (before && after) {
    target_ += *before - *after;
    Clamp();
    Place();
  }
}

// --- focus -------------------------------------------------------------------

void CameraController::FocusOn(const Transform* target) {
  if (target == nullptr) return;
  const Vector3 at = target->position();
  const auto [lo, hi] = Bounds();
  // Clamped to the present bounds, as otherwise the glide and SettleIntoBounds would pull against
  // each other.
  focus_ = Vector3(ClampBetween(at.x, lo.x, hi.x), groundHeight, ClampBetween(at.z, lo.y, hi.y));
}

// --- picking -----------------------------------------------------------------

std::optional<CameraController::PickHit> CameraController::Pick(const Vector2& screenPoint) const {
  const Ray ray = View().ScreenPointToRay(screenPoint);
  std::optional<PickHit> best;
  for (Collider* collider : Collider::Enabled()) {
    GameObject* object = collider->gameObject();
    if (object->scene() != scene() || !collider->isActiveAndEnabled()) continue;
    const int layer = object->layer;
    // The range test guards the shift, which is undefined for a negative count or one past 31. A
    // mask of 5 (binary 101) lets layers 0 and 2 be hit.
    if (layer < 0 || layer > 31 || ((static_cast<unsigned>(pickLayerMask) >> layer) & 1u) == 0) continue;
    const std::optional<float> distance = collider->Raycast(ray.origin, ray.direction);
    // An equal distance goes on to the tie-break, so the winner does not hang on the order of
    // Collider::Enabled().
    if (!distance || (best && *distance > best->distance)) continue;
    // Of two at the same distance the one met first in the scene wins, and
    // of two colliders on one object the one added first.
    if (best && *distance == best->distance) {
      const bool first = object == best->gameObject ? ComesFirstOn(*object, *collider, *best->collider)
                                                    : PrecedesInScene(*object, *best->gameObject);
      if (!first) continue;
    }
    best = PickHit{collider, object->transform(), object,
                   layer,    object->tag,         ray.origin + ray.direction * *distance,
                   *distance};
  }
  return best;
}

void CameraController::Tap(const Vector2& screenPoint) {
  if (const std::optional<PickHit> hit = Pick(screenPoint)) onPickableTransformSelected.Raise(*hit);
}

}  // namespace garrison
