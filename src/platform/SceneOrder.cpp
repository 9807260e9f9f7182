/*
 * Orders two objects by the chains of transforms from their roots down: where the chains part,
 * sibling index decides below a shared ancestor, and the recorded place of the root decides
 * otherwise. Root places are taken once, at construction, while chains and sibling indices are
 * read from the live tree on each call. An instance therefore goes stale when the scene's roots
 * change, but not when children move.
 */
#include "platform/SceneOrder.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace garrison {
namespace {

std::vector<const Transform*> ChainFromRoot(const GameObject& object) {
  std::vector<const Transform*> chain;
  for (const Transform* t = object.transform(); t != nullptr; t = t->parent())
    chain.push_back(t);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

}  // namespace

SceneOrder::SceneOrder(const Scene& scene) {
  int index = 0;
  for (const GameObject* root : scene.RootObjects())
    rootIndex_.emplace(root, index++);
}

bool SceneOrder::operator()(const GameObject* a, const GameObject* b) const {
  const std::vector<const Transform*> left = ChainFromRoot(*a);
  const std::vector<const Transform*> right = ChainFromRoot(*b);
  std::size_t depth = 0;
  while (depth < left.size() && depth < right.size() && left[depth] == right[depth])
    ++depth;
  // One chain is the start of the other, so the shorter one belongs to the ancestor and comes
  // first. An object compared with itself gives false, as sorting needs.
  if (depth == left.size() || depth == right.size()) return left.size() < right.size();
  if (depth == 0) {
    const auto at = [this](const Transform* root) {
      const auto found = rootIndex_.find(root->gameObject());
      // A root that was not there at construction gets -1 and so sorts ahead of the recorded ones.
      return found != rootIndex_.end() ? found->second : -1;
    };
    return at(left[0]) < at(right[0]);
  }
  return left[depth]->GetSiblingIndex() < right[depth]->GetSiblingIndex();
}

// The path is gathered upwards and then reversed: the second child of the third root gives {2, 1}.
std::vector<int> SceneOrder::PathOf(const GameObject& object) const {
  std::vector<int> path;
  const Transform* t = object.transform();
  for (; t->parent() != nullptr; t = t->parent())
    path.push_back(t->GetSiblingIndex());
  const auto root = rootIndex_.find(t->gameObject());
  path.push_back(root != rootIndex_.end() ? root->second : -1);
  std::reverse(path.begin(), path.end());
  return path;
}

bool PrecedesInScene(const GameObject& a, const GameObject& b) {
  return SceneOrder(*a.scene())(&a, &b);
}

}  // namespace garrison
