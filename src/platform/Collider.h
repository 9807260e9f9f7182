#pragma once
// The box a tap can hit. The touch camera casts the tap's ray against the
// colliders of the scene; the layer and tag that decide what the tap does
// are the object's own.
//
// Colliders that take part (active and enabled) keep themselves in a list,
// so a tap looks at those alone and not at every object of the scene: a
// pool of inactive soldiers costs it nothing.

#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace garrison {

class Collider : public ComponentT<Collider> {
 public:
  Vector3 center{0.0f};  // metres, object space
  Vector3 size{1.0f};    // metres, object space, before the object's scale

  // Distance in metres along the world ray from `origin` towards
  // `direction` (any length but zero) to where it enters the box; the
  // origin itself when it starts inside. None when the ray misses, points
  // away or the object is scaled flat. Active flags are the caller's to check.
  std::optional<float> Raycast(const Vector3& origin, const Vector3& direction) const;

  template <class V>
  void Fields(V& v) {
    v("center", center);
    v("size", size);
  }

  Collider() = default;
  Collider(const Collider& other) = default;
  ~Collider() override;

  // Every collider taking part now, of every scene, in no particular order.
  static const std::vector<Collider*>& Enabled();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace garrison
