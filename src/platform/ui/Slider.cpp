/*
 * Holds a value in a range and lets a pointer drag it. Pointer calls turn a fraction into a value
 * through SetNormalizedValue and SetValue, which alone raises onValueChanged. pointer_ and the
 * shared list of dragged sliders change together.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiTreeCache.h"

namespace garrison {
namespace {

std::vector<Slider*>& DraggedList() {
  static std::vector<Slider*> list;
  return list;
}

}  // namespace

// Listeners and the drag are left out: a copy starts with neither.
Slider::Slider(const Slider& other)
    : ComponentT(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      value(other.value),
      interactable(other.interactable),
      backgroundColor(other.backgroundColor),
      fillColor(other.fillColor),
      handleColor(other.handleColor),
      showHandle(other.showHandle) {}

Slider::~Slider() {
  // The list holds plain pointers, so a slider must leave it before it is gone.
  std::erase(DraggedList(), this);
}

const std::vector<Slider*>& Slider::Dragged() {
  return DraggedList();
}

float Slider::normalizedValue() const {
  // Written as a negation so that a NaN bound also gives 0.
  if (!(maxValue > minValue)) return 0.0f;
  const float fraction = (value - minValue) / (maxValue - minValue);
  return std::isfinite(fraction) ? math::Clamp01(fraction) : 0.0f;
}

void Slider::SetValue(float newValue) {
  // NaN and infinities leave the value as it was.
  if (!std::isfinite(newValue)) return;
  const float clamped = maxValue > minValue ? std::clamp(newValue, minValue, maxValue) : minValue;
  // Listeners hear only real changes, so one that sets the same value again does not start a loop.
  if (clamped == value) return;
  value = clamped;
  onValueChanged.Raise(value);
}

void Slider::SetNormalizedValue(float fraction) {
  // In a range of 10 to 30, a fraction of 0.25 gives 15.
  SetValue(minValue + (maxValue - minValue) * math::Clamp01(fraction));
}

void Slider::PointerDown(int pointerId, float fraction) {
  if (!interactable) return;
  // A second pointer takes the drag over without listing the slider twice.
  if (pointer_ < 0) DraggedList().push_back(this);
  pointer_ = pointerId;
  SetNormalizedValue(fraction);
}

void Slider::PointerMove(float fraction) {
  if (pointer_ >= 0 && interactable) SetNormalizedValue(fraction);
}

void Slider::PointerUp() {
  pointer_ = -1;
  std::erase(DraggedList(), this);
}

void Slider::OnEnable() {
  UiTreeCache::Changed(*this);
}

void Slider::OnDisable() {
  UiTreeCache::Changed(*this);
  PointerUp();
}

void Slider::OnDestroy() {
  UiTreeCache::Changed(*this);
}

}  // namespace garrison
