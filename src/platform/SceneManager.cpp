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
  // The old scene goes first: its singletons must be gone before the new
  // scene's managers register themselves.
  s.current.reset();
  s.current = s.factory(name);
  return s.current != nullptr;
}

Scene* SceneManager::Current() {
  return state().current.get();
}

void SceneManager::SetCurrent(std::unique_ptr<Scene> scene) {
  state().current.reset();
  state().current = std::move(scene);
}

void SceneManager::Unload() {
  state().current.reset();
  state().pending.reset();
}

}  // namespace garrison
