#pragma once
// The touch camera of the base: it sits on the main camera's object and
// owns that object's placement. A drag pans over the ground (the point
// under the finger stays under it), the wheel or a pinch zooms towards the
// pointer, both within bounds; FocusOn glides to centre an object; and a
// tap that does not drag is cast as a ray into the scene, reported through
// onPickableTransformSelected with the nearest collider it hits.
//
// The camera keeps the rotation it was given in the scene. It looks at a
// point on the ground plane (y = groundHeight) from `distance` metres away,
// through the lens of the Camera on the same object.
//
// Sections: settings · input · focus · picking.

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Notification.h"
#include "platform/SceneSingleton.h"
#include "platform/render/CameraView.h"
#include "platform/ui/PointerEvent.h"

namespace garrison {

class Collider;

class CameraController : public ComponentT<CameraController>, public SceneSingleton<CameraController> {
 public:
  static constexpr const char* kClassName = "CameraController";

  // What a tap hit: the collider and the object it belongs to, with the
  // layer and tag the game filters taps by.
  struct PickHit {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    int layer = 0;
    std::string tag;
    Vector3 point{0.0f};    // world, where the ray enters the collider
    float distance = 0.0f;  // metres from the camera
  };

  // --- settings ------------------------------------------------------------
  float minDistance = 12.0f;          // metres from the ground point, zoomed in
  float maxDistance = 90.0f;          // metres, zoomed out
  Vector2 boundsMin{-60.0f, -60.0f};  // the ground point's x and z stay within these, metres
  Vector2 boundsMax{60.0f, 60.0f};
  float softEdge = 0.0f;  // metres a drag may stretch past the bounds, against growing resistance
  // Metres the bounds draw in on each side per metre of distance (never
  // past their middle): pulled back, the camera sees more round its ground
  // point, and the base must still fill most of the view.
  float viewMargin = 0.0f;
  float groundHeight = 0.0f;    // metres
  float zoomStep = 0.12f;       // share of the distance one wheel step takes off
  float focusTime = 0.45f;      // seconds a FocusOn glide takes to get most of the way
  float dragThreshold = 10.0f;  // window points a press may wander and still be a tap
  int pickLayerMask = -1;       // layers a tap can hit (bit per layer); the nearest hit counts

  template <class V>
  void Fields(V& v) {
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
    v("boundsMin", boundsMin);
    v("boundsMax", boundsMax);
    v("softEdge", softEdge);
    v("viewMargin", viewMargin);
    v("groundHeight", groundHeight);
    v("zoomStep", zoomStep);
    v("focusTime", focusTime);
    v("dragThreshold", dragThreshold);
    v("pickLayerMask", pickLayerMask);
  }

  Event<const PickHit&> onPickableTransformSelected;

  CameraController() = default;
  CameraController(const CameraController& other);

  void Awake() override;
  void LateUpdate() override;

  // --- input -----------------------------------------------------------------
  // Pointer events the widgets did not take.
  void HandlePointer(const PointerEvent& event);
  // Wheel steps or pinch at a screen point; positive draws the camera in.
  void Zoom(float steps, const Vector2& screenPoint);

  // --- focus -------------------------------------------------------------------
  // Glides so that `target`'s position is centred, at the present zoom.
  // The position is taken now: the object may go away meanwhile.
  void FocusOn(const Transform* target);
  bool isFocusing() const { return focus_.has_value(); }

  // --- picking -----------------------------------------------------------------
  // The nearest active collider under a screen point, on a layer of pickLayerMask.
  std::optional<PickHit> Pick(const Vector2& screenPoint) const;
  // A tap at a screen point: picks and reports a hit.
  void Tap(const Vector2& screenPoint);

  const Vector3& groundPoint() const { return target_; }
  float distance() const { return distance_; }
  // How the camera sees now, through the Camera on the same object (or a
  // default lens without one).
  CameraView View() const;

 private:
  // The bounds at the present distance: boundsMin and boundsMax drawn in by viewMargin.
  std::pair<Vector2, Vector2> Bounds() const;
  void Place();
  void Clamp();
  // Pulls a point stretched past the bounds back inside, a little each frame.
  void SettleIntoBounds();
  // The ground point under a screen pixel, as the camera sees now.
  std::optional<Vector3> GroundUnder(const Vector2& screenPoint) const;

  Vector3 target_{0.0f};
  float distance_ = 40.0f;
  std::optional<Vector3> focus_;
  Vector3 unstretched_{0.0f};  // where a drag would have the ground point without the soft edge
  struct Press {
    int pointer = -1;
    Vector2 start{0.0f};
    Vector2 last{0.0f};
    bool dragging = false;
  } press_;
};

}  // namespace garrison
