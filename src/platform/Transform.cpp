/*
 * Treats the local position, rotation and scale as the source and works out the world matrix,
 * rotation and scale only when they are read. A change to a local value marks the whole subtree
 * dirty, and the next world read refreshes the ancestors first, then this transform. World setters
 * convert their argument into the parent's space and store the local result. Hierarchy edits keep
 * parent_ and the parent's children_ in agreement.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace garrison {

void Transform::MarkDirty() {
  // Everything below a dirty transform is dirty already, so the walk can stop here and repeated
  // changes cost little.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* child : children_)
    child->MarkDirty();
}

void Transform::Refresh() const {
  if (!dirty_) return;
  // Translation * rotation * scale, written out: the products of the full
  // matrices only add zeros to these columns.
  glm::mat4 local = glm::mat4_cast(localRotation_);
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = glm::vec4(localPosition_, 1.0f);
  if (parent_ != nullptr) {
    // The parent must be current before its world values are used. It also keeps a clean child
    // from sitting under a dirty parent, where MarkDirty would stop early and leave the child
    // stale.
    parent_->Refresh();
    world_ = parent_->world_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // Multiplied axis by axis, without regard to rotation: under a parent scaled (2, 1, 1), an
    // unscaled child turned by 90 degrees about z still reports (2, 1, 1).
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

Vector3 Transform::WorldPosition() const {
  Refresh();
  return Vector3(world_[3]);
}

void Transform::SetPosition(const Vector3& world) {
  localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
  MarkDirty();
}

Quaternion Transform::WorldRotation() const {
  Refresh();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  localRotation_ = parent_ != nullptr ? glm::inverse(parent_->rotation()) * world : world;
  MarkDirty();
}

Vector3 Transform::lossyScale() const {
  if (parent_ == nullptr) return localScale_;
  Refresh();
  return worldScale_;
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  // A target at this very position gives no direction, so the rotation stays as it is.
  if (glm::length(direction) < 1e-6f) return;
  SetRotation(math::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees) {
  // Multiplied on the right, so the turn is about the object's own axes, not the parent's.
  localRotation_ = localRotation_ * math::Euler(eulerDegrees);
  MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Refresh();
  return Vector3(world_ * glm::vec4(local, 1.0f));
}

// Recursion undoes the outermost ancestor first and this transform last, the reverse of
// TransformPoint. It reads local values only and so needs no Refresh.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return InverseTransformFromParent(parent_ != nullptr ? parent_->InverseTransformPoint(world) : world);
}

Vector3 Transform::InverseTransformFromParent(const Vector3& inParent) const {
  const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  // An axis scaled to zero cannot be undone, so it is divided by 1 instead of giving infinity or
  // NaN. Otherwise, with position 10 and scale 2, a parent-space 14 becomes (14 - 10) / 2 = 2.
  const auto safe = [](float s) { return s != 0.0f ? s : 1.0f; };
  return unrotated / Vector3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

void Transform::DetachFromParent() {
  ++hierarchyVersion_;  // a root leaving too: its tree may be going away
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent != nullptr && (parent == this || parent->IsChildOf(this))) return;  // no cycles
  // Read before the detach, while the old parent still counts; afterwards the same calls would
  // give the placement under the new one.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  MarkDirty();
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vector3(1.0f);
    const auto safe = [](float s) { return s != 0.0f ? s : 1.0f; };
    // Dividing by the parent's scale keeps the product: world scale 2 under a parent of scale 4 is
    // stored as 0.5.
    SetLocalScale(worldScale / Vector3(safe(parentScale.x), safe(parentScale.y), safe(parentScale.z)));
  }
  gameObject_->RefreshActiveInHierarchy();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  // Roots have no sibling list here, so each reports 0; SceneOrder keeps its own index to tell
  // them apart.
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  ++hierarchyVersion_;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The size is taken after the removal, so the largest index means last place: among three
  // siblings, 5 becomes 2.
  const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + clamped, this);
}

// Each part between slashes names a direct child of the one before. The first match is taken
// without backtracking if a later part fails, and an empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject_->name == name) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::FindDescendant(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->gameObject_->name == name) return child;
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child wins over the second child itself.
    if (Transform* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

// A transform does not count as its own child, which is why SetParent tests for that case
// separately.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

}  // namespace garrison
