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

bool PrecedesInScene(const GameObject& a, const GameObject& b) {
  const std::vector<const Transform*> left = ChainFromRoot(a);
  const std::vector<const Transform*> right = ChainFromRoot(b);
  std::size_t depth = 0;
  while (depth < left.size() && depth < right.size() && left[depth] == right[depth])
    ++depth;
  if (depth == left.size() || depth == right.size()) return left.size() < right.size();
  if (depth == 0) {
    const std::vector<GameObject*> roots = a.scene()->RootObjects();
    const auto at = [&roots](const Transform* root) {
      return std::find(roots.begin(), roots.end(), root->gameObject()) - roots.begin();
    };
    return at(left[0]) < at(right[0]);
  }
  return left[depth]->GetSiblingIndex() < right[depth]->GetSiblingIndex();
}

}  // namespace garrison
