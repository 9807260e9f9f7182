#pragma once
// A 1-D curve authored as keyframes, evaluated as an engine's animation
// curve: between two keys a cubic Hermite spline through their values with
// the first key's out-tangent and the second key's in-tangent (slopes, value
// per unit of time); before the first key and after the last, that key's
// value. An infinite tangent holds the earlier key's value up to the next
// key (a step).

#include <vector>

namespace garrison {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("value", value);
    v("inTangent", inTangent);
    v("outTangent", outTangent);
  }
};

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;  // in rising time

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {}

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1), flat at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // 0 for a curve with no keys.
  float Evaluate(float time) const;

  template <class V>
  void Fields(V& v) {
    v("keys", keys);
  }
};

}  // namespace garrison
