/*
 * Shows one of two child images by enabling it and disabling the other. Initialize stores both
 * pointers; until then they are null and HandleButton changes nothing.
 */
#include "platform/ui/OnOffSwitch.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"

namespace garrison {
namespace {

// Null when the child is missing or has no Image.
Image* ChildImage(Transform* own, int index) {
  Transform* child = own->GetChild(index);
  return child != nullptr ? child->gameObject()->GetComponent<Image>() : nullptr;
}

}  // namespace

void OnOffSwitch::Initialize() {
  activeImage = ChildImage(transform(), 0);
  inactiveImage = ChildImage(transform(), 1);
  if (activeImage == nullptr || inactiveImage == nullptr)
    Log::Error("OnOffSwitch \"" + gameObject()->name + "\" needs an image on each of its first two children");
}

void OnOffSwitch::HandleButton(bool isEnabled) {
  // Checked one by one, so a switch with a single image still works.
  if (activeImage != nullptr) activeImage->SetEnabled(isEnabled);
  if (inactiveImage != nullptr) inactiveImage->SetEnabled(!isEnabled);
}

}  // namespace garrison
