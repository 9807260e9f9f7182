#include "platform/input/ObjectPath.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace garrison {
namespace {

// Long lists of candidates help nobody; the first few show the pattern.
constexpr std::size_t kListedCandidates = 8;

void Walk(GameObject* object, bool includeInactive, std::vector<GameObject*>& out) {
  if (!includeInactive && !object->activeInHierarchy()) return;
  out.push_back(object);
  for (Transform* child : object->transform()->children())
    Walk(child->gameObject(), includeInactive, out);
}

std::vector<GameObject*> AllObjects(const Scene& scene, bool includeInactive) {
  std::vector<GameObject*> all;
  for (GameObject* root : scene.RootObjects())
    Walk(root, includeInactive, all);
  return all;
}

// Its name now or the one it was made with.
bool Named(const GameObject& object, const std::string& name) {
  return object.name == name || object.createdName() == name;
}

std::string Listed(const std::vector<GameObject*>& objects) {
  std::string text;
  for (std::size_t i = 0; i < objects.size() && i < kListedCandidates; ++i) {
    text += "\n  " + ObjectPath::FullPath(*objects[i]);
    if (!objects[i]->activeInHierarchy()) text += " (inactive)";
  }
  if (objects.size() > kListedCandidates) {
    text += "\n  ... and " + std::to_string(objects.size() - kListedCandidates) + " more";
  }
  return text;
}

}  // namespace

std::optional<ObjectPath> ObjectPath::Parse(std::string_view text, std::string* error) {
  ObjectPath path;
  path.text_ = std::string(text);
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = text.find('/', start);
    const std::string_view part = text.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty()) {
      *error = "an empty name in \"" + std::string(text) + "\"";
      return std::nullopt;
    }
    path.names_.emplace_back(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return path;
}

bool ObjectPath::Matches(const GameObject& object) const {
  if (names_.empty() || !Named(object, names_.back())) return false;
  // Ancestors from the nearest outwards against the names from the last
  // but one backwards: taking the nearest ancestor that fits each name
  // leaves the most room for the names before it.
  auto wanted = names_.rbegin() + 1;
  for (const Transform* t = object.transform()->parent(); t != nullptr && wanted != names_.rend();
       t = t->parent()) {
    if (Named(*t->gameObject(), *wanted)) ++wanted;
  }
  return wanted == names_.rend();
}

std::vector<GameObject*> ObjectPath::FindAll(const Scene& scene, bool includeInactive) const {
  // Matched on the way: a script names objects thousands of times, and a
  // list of the whole scene each time costs more than the names.
  std::vector<GameObject*> found;
  const auto walk = [&](auto& self, GameObject* object) -> void {
    if (!includeInactive && !object->activeInHierarchy()) return;
    if (Matches(*object)) found.push_back(object);
    for (Transform* child : object->transform()->children())
      self(self, child->gameObject());
  };
  for (GameObject* root : scene.RootObjects())
    walk(walk, root);
  return found;
}

ObjectPath::Resolution ObjectPath::Resolve(const Scene& scene) const {
  const std::vector<GameObject*> active = FindAll(scene, false);
  if (active.size() == 1) return {active.front(), {}};
  if (active.size() > 1) {
    return {nullptr, std::to_string(active.size()) + " active objects match \"" + text_ +
                         "\"; name an ancestor to tell them apart:" + Listed(active)};
  }
  std::vector<GameObject*> named = AllObjects(scene, true);
  std::erase_if(named, [this](const GameObject* object) { return !Named(*object, names_.back()); });
  if (named.empty()) return {nullptr, "no object is named \"" + names_.back() + "\""};
  return {nullptr, "no active object matches \"" + text_ + "\"; objects named \"" + names_.back() +
                       "\":" + Listed(named)};
}

std::string ObjectPath::FullPath(const GameObject& object) {
  std::string path = object.name;
  for (const Transform* t = object.transform()->parent(); t != nullptr; t = t->parent())
    path = t->gameObject()->name + "/" + path;
  return path;
}

}  // namespace garrison
