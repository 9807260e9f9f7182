#include "platform/SceneManager.h"

#include "platform/Log.h"

namespace garrison {

SceneManager::State& SceneManager::state() {
  static State s;
  return s;
}

void SceneManager::SetFactory(Factory factory) {
  state().factory = std::move(factory);
}

void SceneManager::LoadScene(const std::string& name) {
  state().pending = name;
}

bool SceneManager::HasPendingLoad() {
  return state().pending.has_value();
}

bool SceneManager::ApplyPendingLoad() {
  State& s = state();
  if (!s.pending) return true;
  const std::string name = *s.pending;
  s.pending.reset();
  if (!s.factory) {
    Log::Error("No scene factory to load \"" + name + "\"");
    return false;
  }
  // Objects marked to survive leave the old scene first; the old scene then
  // goes, so its singletons are gone before the new scene's managers
  // register themselves; the survivors join the new scene after its own
  // objects have woken (a duplicate of a survivor finds it gone and
  // registers; see the survivor's own rule for what it does then).
  if (s.current != nullptr) {
    for (GameObject* root : s.current->RootObjects()) {
      if (root->survivesSceneLoads()) s.carried.push_back(s.current->Release(root));
    }
  }
  s.current.reset();
  s.current = s.factory(name);
  if (s.current == nullptr) return false;
  for (Scene::CarriedTree& tree : s.carried)
    s.current->Adopt(std::move(tree));
  s.carried.clear();
  return true;
}

Scene* SceneManager::Current() {
  return state().current.get();
}

void SceneManager::SetCurrent(std::unique_ptr<Scene> scene) {
  state().current.reset();
  state().current = std::move(scene);
}

void SceneManager::Unload() {
  state().carried.clear();
  state().current.reset();
  state().pending.reset();
}

}  // namespace garrison
