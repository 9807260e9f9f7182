#pragma once
// Base of every scene component, with the lifecycle the engine drives:
//
//   Awake        once, when the object is first active in a live scene. In a
//                scene being loaded, every Awake runs before any Start.
//   OnEnable / OnDisable   when the component starts or stops taking part.
//   Start        once, before the component's first Update.
//   Update, LateUpdate     every frame, while active and enabled.
//   OnApplicationPause(bool), OnApplicationFocus(bool), OnApplicationQuit
//                reach every awake component.
//   OnKeyDown(key)   a key press, from the keyboard or a script, reaches
//                every active and enabled component. Keys are named as SDL
//                names them: "Escape", "Return", "Left", "Right", "1", "C".
//   OnDestroy    when the component or its object is destroyed, or the
//                scene is torn down.
//
// Concrete components derive through ComponentT<Self, Base>, which gives
// them copying (for Instantiate). A component lists its data fields in
//
//   template <class V> void Fields(V& v) { Base::Fields(v); v("speed", speed); v("target", target); }
//
// The same list serves the scene loader and the re-pointing of references
// when a template is copied, so a new field is declared once.

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ReferenceRemap.h"
#include "platform/Sequence.h"

namespace garrison {

class GameObject;
class Transform;
class Scene;

class Component {
 public:
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  Scene* scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool destroyed() const { return destroyed_; }

  template <class T>
  T* GetComponent() const;

  // Runs the sequence at once up to its first wait; it then belongs to this
  // component and ends with it.
  void StartCoroutine(Sequence sequence);

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual void RemapReferences(ReferenceRemap& remap) = 0;

  // Which per-frame hooks the concrete class overrides, and whether it
  // listens to keys; the scene calls only those, so thousands of passive
  // components cost nothing a frame or a key press. `warmUp`: the class
  // declares `static constexpr bool kStepsInWarmUp = true`, so it also
  // steps while a scene is brought forward unseen (Scene::warmingUp); every
  // other class waits for the first shown frame.
  struct FrameSteps {
    bool update;
    bool lateUpdate;
    bool warmUp;
    bool keyDown;
  };
  virtual FrameSteps Steps() const = 0;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnKeyDown(std::string_view /*key*/) {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;
  // Copies carry the data only; the engine state starts fresh.
  Component(const Component& other) : enabled_(other.enabled_) {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable sent, OnDisable not yet
  bool queuedToStart_ = false;    // in the scene's start queue
  bool destroyed_ = false;
  int updaterIndex_ = -1;  // place in the scene's list of updaters; -1 when not in it
};

template <class T>
concept HasFields = requires(T& t, ReferenceRemap& remap) {
  t.Fields(remap);
};

template <class T>
concept StepsInWarmUp = requires {
  requires T::kStepsInWarmUp;
};

template <class Self, class Base = Component>
class ComponentT : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
  void RemapReferences(ReferenceRemap& remap) override {
    if constexpr (HasFields<Self>) static_cast<Self*>(this)->Fields(remap);
  }
  // An override anywhere between Component and Self changes the type of
  // &Self::Update from a pointer to Component's member.
  Component::FrameSteps Steps() const override {
    return {!std::is_same_v<decltype(&Self::Update), void (Component::*)()>,
            !std::is_same_v<decltype(&Self::LateUpdate), void (Component::*)()>, StepsInWarmUp<Self>,
            !std::is_same_v<decltype(&Self::OnKeyDown), void (Component::*)(std::string_view)>};
  }
};

}  // namespace garrison

// Component::GetComponent needs the whole GameObject.
#include "platform/GameObject.h"
