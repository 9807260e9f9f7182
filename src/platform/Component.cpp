/*
 * Passes enabling and coroutines on to the scene, reached through the owning object.
 */
#include "platform/Component.h"

#include "platform/Scene.h"

namespace garrison {

Scene* Component::scene() const {
  return gameObject_->scene();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Until the component is awake and its object active, only the flag changes.
  if (!awoken_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    scene()->Enable(this);
  } else {
    scene()->Disable(this);
  }
}

void Component::StartCoroutine(Sequence sequence) {
  scene()->sequences().Start(this, std::move(sequence));
}

}  // namespace garrison
