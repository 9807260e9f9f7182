#pragma once
// A scene: every object and component of one level, the order in which the
// engine steps them, and the timed sequences they started.
//
// Sections: objects (make, find, copy, destroy) · lifecycle (loading, the
// per-frame steps, app notifications) · sequences.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/SequenceScheduler.h"

namespace garrison {

class Scene {
 public:
  explicit Scene(std::string name = "Scene");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // The scene the game is playing: the newest one alive.
  static Scene* Active();

  // --- objects -------------------------------------------------------------
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // First active object with this name, at any depth (inactive ones are not found).
  GameObject* Find(std::string_view name) const;
  // Same, inactive objects included.
  GameObject* FindIncludingInactive(std::string_view name) const;
  std::vector<GameObject*> RootObjects() const;
  std::size_t ObjectCount() const { return objects_.size(); }

  // Copies `original` with its descendants and components under `parent`.
  // References inside the copied tree point at the copies. With
  // worldPositionStays the copy keeps the original's world placement,
  // otherwise its local placement is taken relative to the new parent.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                          bool worldPositionStays = true);
  GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);

  // Destruction is carried out at the end of the frame, as components may
  // still be iterating over the object.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);

  // A root object's tree taken out of its scene so that it outlives it
  // (SceneManager carries trees marked DontDestroyOnLoad to the next scene).
  // Its components keep their lifecycle state; sequences they started stay
  // behind and stop.
  struct CarriedTree {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;  // creation order
  };
  CarriedTree Release(GameObject* root);
  // Takes a released tree in; its components step after this scene's own.
  void Adopt(CarriedTree tree);

  // --- lifecycle -----------------------------------------------------------
  // Between these two, Awake is held back; FinishLoading then wakes every
  // active component in creation order, so every Awake precedes any Start.
  void BeginLoading() { loading_ = true; }
  void FinishLoading();
  bool loading() const { return loading_; }

  // While warming up, RunUpdates and RunLateUpdates step only the classes
  // that take part in a warm-up (Component::FrameSteps::warmUp).
  void SetWarmingUp(bool warmingUp) { warmingUp_ = warmingUp; }
  bool warmingUp() const { return warmingUp_; }

  void RunStarts();
  void RunUpdates();
  void RunSequences() { sequences_.Tick(); }
  void RunLateUpdates();
  void EndOfFrame();  // carries out pending destruction

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  void SendKeyDown(std::string_view key);

  // --- sequences -----------------------------------------------------------
  SequenceScheduler& sequences() { return sequences_; }

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component* component);
  // Enters a new component in the lists the frame steps walk.
  void Track(Component* component);
  void Wake(Component* component);
  void Enable(Component* component);
  void QueueStart(Component* component);
  void Disable(Component* component);
  void SendDestroy(Component* component);
  void DestroyTree(GameObject* object);
  GameObject* CopyTree(const GameObject& original, Transform* parent, ReferenceRemap& remap,
                       std::vector<Component*>& copies);
  void Compact();
  template <class Gone>
  void DropUpdaters(Gone&& gone);
  void MarkUpdating(Component* component, bool updating);
  template <class F>
  void ForEachAwake(F&& f);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order: the order of every step
  std::vector<Component*> updaters_;    // those with an Update, in creation order
  // For each updater, whether it is enabled in an active object: the frame
  // step reads these bytes and touches only those that may update, so a
  // pool of inactive soldiers costs next to nothing.
  std::vector<unsigned char> updating_;
  std::vector<Component*> lateUpdaters_;  // those with a LateUpdate, in creation order
  std::vector<Component*> keyListeners_;  // those with an OnKeyDown, in creation order
  std::vector<Component*> startQueue_;    // awake, not started yet, in the order they woke
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  // Since the last compaction: live objects that lost a component, and
  // whether any object went. Compaction then walks only what changed.
  std::vector<GameObject*> shedding_;
  bool objectsGone_ = false;
  SequenceScheduler sequences_;
  bool loading_ = false;
  bool tearingDown_ = false;
  bool warmingUp_ = false;
};

}  // namespace garrison
