#pragma once
// One point of an authored path. The object's world position, Euler angles
// and forward axis are the path's geometry there; the fields are the
// authoring options of the stretches around it.

#include <string>

#include "platform/AnimationCurve.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace garrison {

class Waypoint : public ComponentT<Waypoint> {
 public:
  // An agent heading here has its visual parts hidden; a soldier sent here is hidden whole.
  bool makeInvisible = false;
  // While heading here, turn toward this waypoint's own orientation instead of looking at it.
  bool faceWaypointForward = false;
  // Each frame the gradual turn covers clamp01(frame seconds x this) of what is left.
  float faceWaypointSpeed = 1.0f;
  // With faceWaypointForward: take the path's interpolated angles instead of turning gradually.
  bool isBezierRotation = false;
  // The stretch ending here is eased through transformCurve.
  bool isBezierTransform = false;
  // Share of the stretch [0..1] to interpolation factor (may leave [0..1]).
  AnimationCurve transformCurve;
  // Animator state on the stretch starting here; "" for none.
  std::string animationState;
  // Vehicle particle effect on the stretch starting here; negative for none.
  int ParticlesIndex = -1;
  // A vehicle's rotating parts spin while heading here, at actionSpeed degrees per frame.
  bool activeAction = false;
  float actionSpeed = 0.0f;
  // Authored share [0..1] of the whole path taken by the stretch ending here; 0 or less: by length.
  float pathPercentage = 0.0f;
  // Computed by the path: the progress at which it reaches this waypoint.
  float percentage = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("makeInvisible", makeInvisible);
    v("faceWaypointForward", faceWaypointForward);
    v("faceWaypointSpeed", faceWaypointSpeed);
    v("isBezierRotation", isBezierRotation);
    v("isBezierTransform", isBezierTransform);
    v("transformCurve", transformCurve);
    v("animationState", animationState);
    v("ParticlesIndex", ParticlesIndex);
    v("activeAction", activeAction);
    v("actionSpeed", actionSpeed);
    v("pathPercentage", pathPercentage);
  }

  // The number of animationState, looked up once.
  Animator::State AnimationStateId() const {
    if (animationStateId_ < 0) animationStateId_ = Animator::StateId(animationState);
    return animationStateId_;
  }

  Vector3 position() const { return transform()->position(); }
  Vector3 eulerAngles() const { return transform()->eulerAngles(); }  // degrees, each in [0, 360)
  Vector3 forward() const { return transform()->forward(); }

 private:
  mutable Animator::State animationStateId_ = -1;
};

}  // namespace garrison
