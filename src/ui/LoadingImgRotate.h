#pragma once
// The spinning image of the loading screen: a fixed turn per frame, not per
// second, about its own z axis.

#include "platform/Component.h"

namespace garrison {

class LoadingImgRotate : public ComponentT<LoadingImgRotate> {
 public:
  static constexpr float kDegreesPerFrame = -0.3f;

  void LateUpdate() override;
};

}  // namespace garrison
