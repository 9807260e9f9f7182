/*
 * Owns the objects of a scene and carries their components through waking, starting, updates and
 * destruction; it also copies object trees and hands them from one scene to another. Objects own
 * their components, and the lists for updates, keys and starts hold bare pointers, which must be
 * purged before the owners are freed. A component wakes when registered on an active object, or
 * when loading finishes, and starts in a later pass. Destruction is normally queued until the end
 * of the frame. Callbacks can change these lists, so many loops run by index or over a copy.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/SceneSingleton.h"

namespace garrison {
namespace {

// Every scene alive, oldest first. Scenes need not die in the order they
// were made (a test's scene may outlive the manager's), so the active one is
// the newest still here rather than whichever came before the last to go.
std::vector<Scene*>& LiveScenes() {
  static std::vector<Scene*> live;
  return live;
}

// Parents come before their children, with the root first; callers wake and destroy in this order.
void CollectTree(GameObject* root, std::vector<GameObject*>& out) {
  out.push_back(root);
  for (Transform* child : root->transform()->children())
    CollectTree(child->gameObject(), out);
}

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {
  LiveScenes().push_back(this);
}

// Goes in rounds: everything is disabled, then everything awake hears OnDestroy, and only then is
// anything freed. A component can therefore still reach the others from its callbacks.
Scene::~Scene() {
  tearingDown_ = true;
  // A copy, since the callbacks may add to components_ while the loops run.
  const std::vector<Component*> all = components_;
  for (Component* c : all) {
    if (!c->destroyed_) Disable(c);
  }
  for (Component* c : all) {
    if (!c->destroyed_ && c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
  }
  sequences_.Clear();
  // All links are cut before the objects are freed one after another, so none is left pointing at
  // a neighbour already gone.
  for (auto& object : objects_) {
    object->transform_.parent_ = nullptr;
    object->transform_.children_.clear();
  }
  components_.clear();
  updaters_.clear();
  updating_.clear();
  lateUpdaters_.clear();
  keyListeners_.clear();
  startQueue_.clear();
  objects_.clear();
  SingletonRegistry::ClearAll();
  std::erase(LiveScenes(), this);
}

Scene* Scene::Active() {
  return LiveScenes().empty() ? nullptr : LiveScenes().back();
}

// --- objects ---------------------------------------------------------------

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, std::move(name))));
  GameObject* object = objects_.back().get();
  if (parent != nullptr) {
    // The version goes up whenever a link between transforms is made here; an object without a
    // parent changes no existing hierarchy.
    ++Transform::hierarchyVersion_;
    object->transform_.parent_ = parent;
    parent->children_.push_back(&object->transform_);
    // A child made under an inactive parent starts out inactive, so components added to it will
    // not wake yet.
    object->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
  }
  return object;
}

// A linear search in list order, so the first of several objects with the same name wins. Inactive
// objects are passed over.
GameObject* Scene::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->name == name && object->activeInHierarchy_ && !object->destroyed_) return object.get();
  }
  return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->name == name && !object->destroyed_) return object.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects_) {
    if (object->transform_.parent() == nullptr && !object->destroyed_) roots.push_back(object.get());
  }
  return roots;
}

// Copies one object with its components, then its children, and wakes nothing. `remap` collects
// which copy stands for which original, and `copies` lists the new components in the order in
// which Instantiate wakes them.
GameObject* Scene::CopyTree(const GameObject& original, Transform* parent, ReferenceRemap& remap,
                            std::vector<Component*>& copies) {
  GameObject* copy = CreateGameObject(original.name, parent);
  copy->layer = original.layer;
  copy->tag = original.tag;
  copy->activeSelf_ = original.activeSelf_;
  // Worked out anew from the new parent: an original that is inactive only because of its own
  // parent gives an active copy under an active one.
  copy->activeInHierarchy_ =
      original.activeSelf_ && (parent == nullptr || parent->gameObject()->activeInHierarchy());
  const Transform& from = original.transform_;
  copy->transform_.localPosition_ = from.localPosition_;
  copy->transform_.localRotation_ = from.localRotation_;
  copy->transform_.localScale_ = from.localScale_;
  remap.objects[&original] = copy;
  remap.transforms[&from] = &copy->transform_;
  // A component already destroyed but not yet swept from its object is not carried into the copy.
  for (const auto& component : original.components_) {
    if (component->destroyed_) continue;
    std::unique_ptr<Component> made = component->Clone();
    Component* raw = made.get();
    raw->gameObject_ = copy;
    copy->components_.push_back(std::move(made));
    Track(raw);
    remap.components[component.get()] = raw;
    copies.push_back(raw);
  }
  for (const Transform* child : from.children_)
    CopyTree(*child->gameObject(), &copy->transform_, remap, copies);
  return copy;
}

// The order matters: copy the whole tree, place it, redirect its references, and only then wake
// it, so that Awake sees a finished copy.
GameObject* Scene::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  ReferenceRemap remap;
  std::vector<Component*> copies;
  GameObject* copy = CopyTree(original, parent, remap, copies);
  if (worldPositionStays) {
    copy->transform_.SetPosition(original.transform_.position());
    copy->transform_.SetRotation(original.transform_.rotation());
    // World scale too, as SetParent keeps it: a template copied under a
    // scaled holder keeps its size.
    const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3(1.0f);
    // A parent scale of 0 on an axis would divide by zero, so that axis is divided by 1. Normally
    // an original of world scale 2 placed under a holder of scale 4 gets local scale 0.5.
    const auto safe = [](float s) { return s != 0.0f ? s : 1.0f; };
    copy->transform_.SetLocalScale(original.transform_.lossyScale() /
                                   Vector3(safe(parentScale.x), safe(parentScale.y), safe(parentScale.z)));
  }
  // Needs the complete map: a component may refer to an object that was copied after it.
  for (Component* c : copies)
    c->RemapReferences(remap);
  // During loading the copies stay asleep; FinishLoading wakes them, or the overload below does so
  // after placing them.
  if (!loading_) {
    for (Component* c : copies) {
      // Tested again for each one, as the Awake of an earlier copy may have destroyed or
      // deactivated this one, or woken it already.
      if (!c->destroyed_ && c->gameObject_->activeInHierarchy_ && !c->awoken_) Wake(c);
    }
  }
  return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
  // Placed before anything wakes, so Awake sees the final placement.
  const bool wasLoading = loading_;
  // Raising the flag keeps the call below from waking the copies. The former value is put back
  // afterwards, so a copy made during a real load still waits for FinishLoading.
  loading_ = true;
  GameObject* copy = Instantiate(original, parent, false);
  copy->transform_.SetPosition(position);
  copy->transform_.SetRotation(rotation);
  loading_ = wasLoading;
  if (!loading_) {
    std::vector<GameObject*> tree;
    CollectTree(copy, tree);
    for (GameObject* object : tree) {
      // By index: Awake may add components to its own object.
      for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (object->activeInHierarchy_ && !c->awoken_) Wake(c);
      }
    }
  }
  return copy;
}

// Only queues the object, which stays alive and findable until EndOfFrame. Asking twice has no
// further effect.
void Scene::Destroy(GameObject* object) {
  if (object == nullptr || object->destroyed_) return;
  if (std::find(pendingObjects_.begin(), pendingObjects_.end(), object) == pendingObjects_.end()) {
    pendingObjects_.push_back(object);
  }
}

void Scene::Destroy(Component* component) {
  if (component == nullptr || component->destroyed_) return;
  if (std::find(pendingComponents_.begin(), pendingComponents_.end(), component) ==
      pendingComponents_.end()) {
    pendingComponents_.push_back(component);
  }
}

// Callbacks run and memory is freed before this returns, so pointers into the tree are dead
// afterwards.
void Scene::DestroyImmediate(GameObject* object) {
  if (object == nullptr || object->destroyed_) return;
  DestroyTree(object);
  Compact();
}

// Ends one component without freeing it. OnDisable comes before OnDestroy, and one that never
// awoke gets no OnDestroy. The flag is set after the callback, and Compact later does the freeing.
void Scene::SendDestroy(Component* c) {
  if (c->destroyed_) return;
  Disable(c);
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  // Remembers which objects have a dead component, so Compact visits just those.
  shedding_.push_back(c->gameObject_);
  sequences_.StopOwnedBy(c);
}

// All components get their callbacks while the tree is still linked together; the links are cut
// and the objects marked afterwards.
void Scene::DestroyTree(GameObject* root) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  for (GameObject* object : tree) {
    for (const auto& c : object->components_)
      SendDestroy(c.get());
  }
  root->transform_.DetachFromParent();
  objectsGone_ = true;
  for (GameObject* object : tree) {
    object->destroyed_ = true;
    object->transform_.parent_ = nullptr;
    object->transform_.children_.clear();
  }
}

// Frees what has been marked. The lists of bare pointers are purged first, because their tests
// read `destroyed_` from the components themselves and would otherwise touch freed memory.
void Scene::Compact() {
  // An immediate destruction may take what is still queued for the end of the frame.
  std::erase_if(pendingComponents_, [](const Component* c) { return c->destroyed_; });
  std::erase_if(pendingObjects_, [](const GameObject* o) { return o->destroyed_; });
  const auto gone = [](const Component* c) { return c->destroyed_; };
  std::erase_if(components_, gone);
  DropUpdaters(gone);
  std::erase_if(lateUpdaters_, gone);
  std::erase_if(keyListeners_, gone);
  std::erase_if(startQueue_, gone);
  // A gone object takes its components with it.
  for (GameObject* object : shedding_) {
    // This reads the object, so the pass must come before objects_ is swept below.
    if (!object->destroyed_) {
      std::erase_if(object->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
  }
  shedding_.clear();
  // Scans all objects only if a tree was destroyed; losing single components does not need it.
  if (objectsGone_)
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
  objectsGone_ = false;
}

void Scene::EndOfFrame() {
  if (pendingObjects_.empty() && pendingComponents_.empty()) return;
  // OnDestroy may ask for more destruction; carry it out in the same pass.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // The queues are taken over and emptied before any callback runs, so new requests land in
    // fresh queues and get another round. Memory is released once, after the last round.
    auto objects = std::move(pendingObjects_);
    auto components = std::move(pendingComponents_);
    pendingObjects_.clear();
    pendingComponents_.clear();
    for (Component* c : components)
      SendDestroy(c);
    for (GameObject* o : objects) {
      // It may have gone already as part of another object's tree in this round.
      if (!o->destroyed_) DestroyTree(o);
    }
  }
  Compact();
}

// Takes a tree out of this scene alive: no OnDisable or OnDestroy is sent, and ownership moves
// into the returned value. The root must belong to this scene, because the search for its owner
// below is dereferenced unchecked.
Scene::CarriedTree Scene::Release(GameObject* root) {
  CarriedTree carried;
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  root->transform_.DetachFromParent();
  for (GameObject* object : tree) {
    for (const auto& c : object->components_) {
      carried.components.push_back(c.get());
      // Sequences stay with the old scene, so those owned by a departing component are stopped,
      // not moved.
      sequences_.StopOwnedBy(c.get());
    }
    const auto owned =
        std::find_if(objects_.begin(), objects_.end(),
                     [object](const std::unique_ptr<GameObject>& o) { return o.get() == object; });
    carried.objects.push_back(std::move(*owned));
    objects_.erase(owned);
  }
  const auto carriedHere = [&carried](const Component* c) {
    return std::find(carried.components.begin(), carried.components.end(), c) != carried.components.end();
  };
  std::erase_if(components_, carriedHere);
  DropUpdaters(carriedHere);
  // With -1, MarkUpdating leaves the component alone until Adopt gives it a place; the old index
  // would point at some other component's flag.
  for (Component* c : carried.components)
    c->updaterIndex_ = -1;
  std::erase_if(lateUpdaters_, carriedHere);
  std::erase_if(keyListeners_, carriedHere);
  std::erase_if(startQueue_, carriedHere);
  std::erase_if(pendingComponents_, carriedHere);
  const auto inTree = [&tree](const GameObject* o) {
    return std::find(tree.begin(), tree.end(), o) != tree.end();
  };
  std::erase_if(pendingObjects_, inTree);
  std::erase_if(shedding_, inTree);
  return carried;
}

// The other half of Release. Components keep their state, so one that is already awake does not
// hear Awake or OnEnable again.
void Scene::Adopt(CarriedTree tree) {
  ++Transform::hierarchyVersion_;
  for (auto& object : tree.objects) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
  }
  for (Component* c : tree.components) {
    Track(c);
    if (c->awoken_ && !c->started_) {
      // Release took the component off the old start queue but left this flag set; unless it is
      // cleared, QueueStart would take it as queued and Start would never come.
      c->queuedToStart_ = false;
      QueueStart(c);
    }
  }
}

// --- lifecycle -------------------------------------------------------------

template <class Gone>
void Scene::DropUpdaters(Gone&& gone) {
  // Closes the gaps in place and keeps the order. With A, B, C and B gone, C moves from slot 2 to
  // slot 1 together with its flag, and its stored index becomes 1.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < updaters_.size(); ++i) {
    Component* c = updaters_[i];
    if (gone(c)) continue;
    c->updaterIndex_ = static_cast<int>(kept);
    updaters_[kept] = c;
    updating_[kept] = updating_[i];
    ++kept;
  }
  updaters_.resize(kept);
  updating_.resize(kept);
}

// Components without an update step have index -1 and no flag to set.
void Scene::MarkUpdating(Component* c, bool updating) {
  if (c->updaterIndex_ >= 0) updating_[static_cast<std::size_t>(c->updaterIndex_)] = updating ? 1 : 0;
}

// Enters the component in the lists its steps call for, without waking it.
void Scene::Track(Component* component) {
  components_.push_back(component);
  const Component::FrameSteps steps = component->Steps();
  if (steps.update) {
    component->updaterIndex_ = static_cast<int>(updaters_.size());
    updaters_.push_back(component);
    // Usually 0 for a new component, but one adopted from another scene while enabled must go on
    // updating, and no OnEnable will come to set the flag.
    updating_.push_back(component->enabledNotified_ ? 1 : 0);
  }
  if (steps.lateUpdate) lateUpdaters_.push_back(component);
  if (steps.keyDown) keyListeners_.push_back(component);
}

void Scene::Register(Component* component) {
  Track(component);
  if (!loading_ && component->gameObject_->activeInHierarchy_) Wake(component);
}

void Scene::Wake(Component* c) {
  if (c->awoken_ || c->destroyed_) return;
  // Set before the callback, so a call back into Wake from within Awake returns at once.
  c->awoken_ = true;
  // Queued ahead of Awake, so a component comes before those that its own Awake brings to life,
  // and starts before them.
  QueueStart(c);
  c->Awake();
  // Awake may have disabled or destroyed its own component, or deactivated the object, so all
  // three are looked at afterwards.
  if (c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy_) Enable(c);
}

// `enabledNotified_` pairs the callbacks: OnEnable is not sent twice without an OnDisable between,
// whichever path leads here.
void Scene::Enable(Component* c) {
  if (c->enabledNotified_) return;
  c->enabledNotified_ = true;
  MarkUpdating(c, true);
  c->OnEnable();
  // Brings back a component that RunStarts dropped from the queue because it was inactive at the
  // time.
  if (c->awoken_ && !c->started_ && !c->destroyed_) QueueStart(c);
}

void Scene::QueueStart(Component* c) {
  if (c->queuedToStart_) return;
  c->queuedToStart_ = true;
  startQueue_.push_back(c);
}

void Scene::Disable(Component* c) {
  if (!c->enabledNotified_) return;
  c->enabledNotified_ = false;
  MarkUpdating(c, false);
  c->OnDisable();
}

void Scene::FinishLoading() {
  // Cleared first, so that components registered by an Awake below wake at once through Register.
  loading_ = false;
  // By index: Awake may create objects, which wake as they are made.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->awoken_ && !c->destroyed_ && c->gameObject_->activeInHierarchy_) Wake(c);
  }
}

void Scene::RunStarts() {
  if (startQueue_.empty()) return;
  // By index: a Start may wake more components, which start in this pass.
  // Those that cannot start yet (inactive) leave the queue: enabling them
  // queues them again, so a pool of inactive soldiers costs nothing here.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    // Cleared even if the component is skipped, or a later Enable could not queue it again.
    c->queuedToStart_ = false;
    if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
    // Set before Start, so that nothing Start sets off can queue the component a second time.
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

void Scene::RunUpdates() {
  // Thousands of soldiers' components lie all over the heap: each is asked
  // for a few frames ahead of its turn, and its object a little later, so
  // that neither is waited for.
  constexpr std::size_t kAhead = 8;
  // Fixed at the start: components added by an Update wait for the next call.
  const std::size_t count = updaters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // At i = 0 this asks for component 16 and the next line for the object of component 8. That
    // line has to read the component to find its object, and the component was itself asked for
    // eight turns before.
    if (i + 2 * kAhead < count) __builtin_prefetch(updaters_[i + 2 * kAhead]);
    if (i + kAhead < count && updating_[i + kAhead] != 0)
      __builtin_prefetch(updaters_[i + kAhead]->gameObject_);
    // The flags lie side by side, so a disabled component is skipped without touching its memory.
    if (updating_[i] == 0) continue;
    Component* c = updaters_[i];
    if (warmingUp_ && !c->Steps().warmUp) continue;
    // The flag only tells that OnEnable was sent; a component still awaiting its Start gets no
    // Update.
    if (c->started_ && c->isActiveAndEnabled()) c->Update();
  }
}

void Scene::RunLateUpdates() {
  // As with updates, those added during the pass wait for the next one.
  const std::size_t count = lateUpdaters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = lateUpdaters_[i];
    if (warmingUp_ && !c->Steps().warmUp) continue;
    if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
}

// Runs over a copy, so the callback may create components, which then miss this message. One
// destroyed by an earlier callback is skipped.
template <class F>
void Scene::ForEachAwake(F&& f) {
  const std::vector<Component*> all = components_;
  for (Component* c : all) {
    if (c->awoken_ && !c->destroyed_) f(c);
  }
}

void Scene::SendApplicationPause(bool paused) {
  ForEachAwake([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Scene::SendApplicationFocus(bool focused) {
  ForEachAwake([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Scene::SendApplicationQuit() {
  ForEachAwake([](Component* c) { c->OnApplicationQuit(); });
}

void Scene::SendKeyDown(std::string_view key) {
  // A copy: a listener may make or destroy components; those made now hear the next key.
  const std::vector<Component*> listeners = keyListeners_;
  for (Component* c : listeners) {
    // Checked at each turn, as an earlier listener may have destroyed or disabled this one for the
    // same key.
    if (c->awoken_ && !c->destroyed_ && c->isActiveAndEnabled()) c->OnKeyDown(key);
  }
}

}  // namespace garrison
