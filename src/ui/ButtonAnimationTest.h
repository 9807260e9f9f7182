#pragma once
// Switches a button's animation from the scene: `show` puts the animator on
// the same object into playback mode, and taking `show` away takes it out.

#include "platform/Component.h"

namespace garrison {

class ButtonAnimationTest : public ComponentT<ButtonAnimationTest> {
 public:
  bool show = false;

  template <class V>
  void Fields(V& v) {
    v("show", show);
  }

  void Start() override;
  void Update() override;
};

}  // namespace garrison
