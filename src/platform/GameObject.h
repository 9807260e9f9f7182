#pragma once
// A named object of the scene: its placement, its active flag, its layer and
// tag, and the components that give it behaviour. Objects are made and owned
// by their Scene.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace garrison {

class Component;
class Scene;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  // The name it was made with. Some rules rename their object when they
  // start; scripts may still name it as it was authored.
  const std::string& createdName() const { return createdName_; }
  int layer = 0;
  std::string tag = "Untagged";

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view other) const { return tag == other; }
  bool destroyed() const { return destroyed_; }
  // Marks a root object to be carried over when the next scene is loaded
  // (see SceneManager); a child is carried with its root or not at all.
  void DontDestroyOnLoad() { survivesSceneLoads_ = true; }
  bool survivesSceneLoads() const { return survivesSceneLoads_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = made.get();
    Attach(std::move(made));
    return raw;
  }
  // Takes a component built elsewhere (the scene loader, a copy).
  Component* Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->destroyed()) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->destroyed())
        found.push_back(typed);
    }
    return found;
  }
  // Depth first, this object included. Inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const Transform* child : transform_.children()) {
      if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  GameObject(Scene* scene, std::string objectName);

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* own : GetComponents<T>())
      found.push_back(own);
    for (const Transform* child : transform_.children())
      child->gameObject()->CollectInChildren(found, includeInactive);
  }
  // Recomputes activeInHierarchy here and below, sending the lifecycle
  // hooks that a change implies.
  void RefreshActiveInHierarchy();

  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  std::string createdName_;
  bool destroyed_ = false;
  bool survivesSceneLoads_ = false;
};

}  // namespace garrison

namespace garrison {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->template GetComponent<T>();
}
// Here, where GameObject is whole: every frame step asks these of every
// component, so they are inlined.
inline Transform* Component::transform() const {
  return gameObject_->transform();
}
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}
}  // namespace garrison
