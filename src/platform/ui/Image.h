#pragma once
// A picture on a canvas: a sprite from the atlases, tinted, and filled in
// part (progress bars).

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace garrison {

class Image : public ComponentT<Image> {
 public:
  std::string sprite;  // a name in the sprite atlases; "" draws a plain rectangle
  Color color;

  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("color", color);
    v("fillAmount", fillAmount_);
  }

  // Share of the image drawn, [0..1].
  float fillAmount() const;
  void SetFillAmount(float amount);

  // Coming, going and changing state change the tree taps are routed through.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace garrison
