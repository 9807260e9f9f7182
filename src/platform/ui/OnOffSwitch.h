#pragma once
// A two-picture switch: the first child's image is drawn when on, the
// second child's when off.

#include "platform/Component.h"

namespace garrison {

class Image;

class OnOffSwitch : public ComponentT<OnOffSwitch> {
 public:
  Image* activeImage = nullptr;
  Image* inactiveImage = nullptr;

  OnOffSwitch() = default;
  // A copy finds its own children.
  OnOffSwitch(const OnOffSwitch& other) : ComponentT(other) {}

  // Finds the two images; runs before HandleButton.
  void Initialize();
  void HandleButton(bool isEnabled);
};

}  // namespace garrison
