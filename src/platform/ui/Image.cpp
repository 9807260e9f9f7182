#include "platform/ui/Image.h"

#include <cmath>

namespace garrison {

float Image::fillAmount() const {
  return std::isnan(fillAmount_) ? 0.0f : math::Clamp01(fillAmount_);
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.0f : math::Clamp01(amount);
}

}  // namespace garrison
