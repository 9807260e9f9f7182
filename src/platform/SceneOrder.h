#pragma once
// The order in which a walk of a scene meets its objects: the roots in the
// scene's order, each followed by its descendants depth first, children in
// their order. Lists kept outside the tree (the colliders a tap can hit)
// use it to break ties as a walk of the tree would.

namespace garrison {

class GameObject;

// Objects of the same scene; an object precedes its descendants.
bool PrecedesInScene(const GameObject& a, const GameObject& b);

}  // namespace garrison
