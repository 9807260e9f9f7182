#include "platform/GameObject.h"

#include "platform/Scene.h"

namespace garrison {

GameObject::GameObject(Scene* scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene), transform_(this), createdName_(name) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  scene_->Register(raw);
  return raw;
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (parent == nullptr || parent->gameObject()->activeInHierarchy_);
  // Below an object whose state stays, every state stays too.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!scene_->loading()) {
    // A copy of the list: hooks may add components to this object.
    std::vector<Component*> own;
    own.reserve(components_.size());
    for (const auto& c : components_)
      own.push_back(c.get());
    for (Component* c : own) {
      if (c->destroyed_) continue;
      if (now && !c->awoken_) {
        scene_->Wake(c);
      } else if (now && c->enabled_) {
        scene_->Enable(c);
      } else if (!now) {
        scene_->Disable(c);
      }
    }
  }
  // A copy of the list: hooks below may add, move or re-parent children.
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) {
    if (child->parent() == &transform_) child->gameObject()->RefreshActiveInHierarchy();
  }
}

}  // namespace garrison
