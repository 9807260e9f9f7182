#pragma once
// The order in which a walk of a scene meets its objects: the roots in the
// scene's order, each followed by its descendants depth first, children in
// their order. Lists kept outside the tree (the colliders a tap can hit,
// the canvases) are put or tie-broken in the order a walk would give.

#include <unordered_map>
#include <vector>

namespace garrison {

class GameObject;
class Scene;

class SceneOrder {
 public:
  // Takes the order of the roots as the scene has it now.
  explicit SceneOrder(const Scene& scene);
  // Objects of that scene; an object precedes its descendants.
  bool operator()(const GameObject* a, const GameObject* b) const;
  // The root's place, then each child's place under its parent, down to
  // the object: paths compare as the objects do.
  std::vector<int> PathOf(const GameObject& object) const;

 private:
  std::unordered_map<const GameObject*, int> rootIndex_;
};

// The same for one pair.
bool PrecedesInScene(const GameObject& a, const GameObject& b);

}  // namespace garrison
