/*
 * Keeps an image's fill share within [0..1] and reports each change of its state to UiTreeCache.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/ui/UiTreeCache.h"

namespace garrison {

// Clamped on reading too, since Fields reaches fillAmount_ without the setter.
float Image::fillAmount() const {
  return std::isnan(fillAmount_) ? 0.0f : math::Clamp01(fillAmount_);
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.0f : math::Clamp01(amount);
}

void Image::OnEnable() {
  UiTreeCache::Changed(*this);
}

void Image::OnDisable() {
  UiTreeCache::Changed(*this);
}

void Image::OnDestroy() {
  UiTreeCache::Changed(*this);
}

}  // namespace garrison
