#pragma once
// Placement of a GameObject: local position, rotation and scale relative to
// its parent, with world values worked out along the parent chain. Children
// keep the order in which they were attached.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace garrison {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  // World space (metres, degrees). A root's world placement is its local
  // one: soldiers, airplanes and vehicles are roots, and read and set their
  // placement many times a frame.
  Vector3 position() const { return parent_ == nullptr ? localPosition_ : WorldPosition(); }
  void SetPosition(const Vector3& world);
  Quaternion rotation() const { return parent_ == nullptr ? localRotation_ : WorldRotation(); }
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
  Vector3 lossyScale() const;

  // Parent space.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& local) {
    localPosition_ = local;
    MarkDirty();
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& local) {
    localRotation_ = local;
    MarkDirty();
  }
  Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkDirty();
  }

  Vector3 forward() const { return rotation() * math::kForward; }
  Vector3 up() const { return rotation() * math::kUp; }
  Vector3 right() const { return rotation() * math::kRight; }

  // Turns so that forward points at `target`, with up leaning to `worldUp`.
  void LookAt(const Vector3& target, const Vector3& worldUp = math::kUp);
  // Rotates about the object's own axes by Euler degrees.
  void Rotate(const Vector3& eulerDegrees);
  void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  // A point of the parent's space in this object's: the last step of
  // InverseTransformPoint, for a caller that has the parent's already.
  Vector3 InverseTransformFromParent(const Vector3& inParent) const;

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world placement is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // nullptr when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Direct child by name; "a/b" walks a path of direct children.
  Transform* Find(std::string_view path) const;
  // First descendant (depth first, any depth) with this name.
  Transform* FindDescendant(std::string_view name) const;
  bool IsChildOf(const Transform* ancestor) const;

  // Grows with every change of shape of any object tree (an object given a
  // parent or taken from one, children reordered, a tree moved between
  // scenes): a cache of a tree's shape compares it to tell it is current.
  static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();
  // World placement is worked out on demand, when read, and kept until this
  // object or one above it moves. A dirty object's whole subtree is dirty,
  // so marking stops at the first object that already is. A root's world
  // placement is its local one and is never worked out, so a soldier moved
  // again and again while nobody reads what hangs below it stays dirty:
  // each move then marks only itself.
  void MarkDirty();
  void Refresh() const;
  Vector3 WorldPosition() const;
  Quaternion WorldRotation() const;

  static inline std::uint64_t hierarchyVersion_ = 0;

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};

  mutable bool dirty_ = true;
  mutable glm::mat4 world_{1.0f};
  mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vector3 worldScale_{1.0f};
};

}  // namespace garrison
