/*
 * Prepares what PathCoordinator::MoveAgent reads and writes on an agent: animator, guns by name,
 * visual parts.
 */
#include "world/MovableAgent.h"

namespace garrison {

Animator* MovableAgent::FindAnimator() {
  if (Animator* own = GetComponent<Animator>()) {
    animator = own;
  } else if (animator == nullptr) {
    animator = gameObject()->GetComponentInChildren<Animator>(true);
  }
  return animator;
}

Animator* MovableAgent::EnsureAnimator() {
  return animator != nullptr ? animator : FindAnimator();
}

void MovableAgent::BuildGunsDict() {
  gunsDict.clear();
  for (GameObject* gun : guns) {
    if (gun == nullptr) continue;
    gun->SetActive(false);
    // Guns sharing a name share one entry, and the last in the list wins.
    gunsDict[gun->name] = gun;
  }
}

void MovableAgent::SetVisualPartsActive(bool active) {
  for (int i = 0; i < kVisualParts; ++i) {
    if (Transform* part = transform()->GetChild(i)) part->gameObject()->SetActive(active);
  }
}

bool MovableAgent::VisualPartsShown() const {
  const Transform* first = transform()->GetChild(0);
  // Child 0 stands for all the parts; a childless agent counts as shown.
  return first == nullptr || first->gameObject()->activeSelf();
}

}  // namespace garrison
