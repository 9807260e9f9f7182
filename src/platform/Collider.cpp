/*
 * Tests a ray against a box and lists the boxes taking part. Raycast moves the ray into object
 * space, narrows its parameter range axis by axis and scales the entry back to metres. OnDisable
 * and the destructor both unlist, so the list keeps no dead pointer.
 */
#include "platform/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/GameObject.h"

namespace garrison {
namespace {

std::vector<Collider*>& EnabledList() {
  static std::vector<Collider*> list;
  return list;
}

void Unlist(Collider* collider) {
  std::vector<Collider*>& list = EnabledList();
  // The last entry fills the gap, so order is not kept; a collider already unlisted is skipped.
  if (const auto at = std::find(list.begin(), list.end(), collider); at != list.end()) {
    *at = list.back();
    list.pop_back();
  }
}

}  // namespace

Collider::~Collider() {
  Unlist(this);
}

const std::vector<Collider*>& Collider::Enabled() {
  return EnabledList();
}

void Collider::OnEnable() {
  EnabledList().push_back(this);
}

void Collider::OnDisable() {
  Unlist(this);
}

std::optional<float> Collider::Raycast(const Vector3& origin, const Vector3& direction) const {
  const float length = glm::length(direction);
  if (length <= 0.0f) return std::nullopt;
  const Transform* placement = transform();
  const Vector3 scale = placement->lossyScale();
  if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return std::nullopt;

  // In object space the box is axis-aligned; the mapping is affine, so the
  // ray's parameter is the same in both spaces.
  const Vector3 o = placement->InverseTransformPoint(origin) - center;
  const Vector3 d = placement->InverseTransformPoint(origin + direction) - center - o;
  const Vector3 half = size * 0.5f;
  // Starting at 0 rejects boxes behind the origin and gives 0 when it starts inside.
  float enter = 0.0f;
  float leave = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these faces never crosses them, so it hits only from between them.
    if (std::abs(d[axis]) < 1e-12f) {
      if (o[axis] < -half[axis] || o[axis] > half[axis]) return std::nullopt;
      continue;
    }
    float t0 = (-half[axis] - o[axis]) / d[axis];
    float t1 = (half[axis] - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  // The parameter counts lengths of direction: with length 2 and a face 6 m ahead, enter is 3 and
  // the result 6.
  return enter * length;
}

}  // namespace garrison
