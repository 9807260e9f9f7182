#pragma once
// A bar filled from the left in proportion to value between minValue and
// maxValue. The game mostly shows progress with it; when interactable, a
// press and drag along it sets the value.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Notification.h"

namespace garrison {

class Slider : public ComponentT<Slider> {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;  // read clamped to [minValue, maxValue]
  bool interactable = false;
  Color backgroundColor{0.15f, 0.17f, 0.2f, 0.85f};
  Color fillColor{0.36f, 0.78f, 0.38f, 1.0f};
  Color handleColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool showHandle = false;

  Event<float> onValueChanged;

  template <class V>
  void Fields(V& v) {
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("value", value);
    v("interactable", interactable);
    v("backgroundColor", backgroundColor);
    v("fillColor", fillColor);
    v("handleColor", handleColor);
    v("showHandle", showHandle);
  }

  Slider() = default;
  Slider(const Slider& other);
  ~Slider() override;

  // [0, 1]; 0 when the range is empty or reversed.
  float normalizedValue() const;
  // Clamps, stores, and tells the listeners when the value changed.
  void SetValue(float newValue);
  // From a point along the bar: 0 at its left edge, 1 at its right.
  void SetNormalizedValue(float fraction);

  // Pointer routing (UiInput); fraction along the bar.
  void PointerDown(int pointerId, float fraction);
  void PointerMove(float fraction);
  void PointerUp();
  bool isDragged() const { return pointer_ >= 0; }
  int draggingPointer() const { return pointer_; }
  // Every slider of every scene dragged by a pointer now.
  static const std::vector<Slider*>& Dragged();

  // Coming, going and changing state change the tree taps are routed
  // through; going also ends a drag.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int pointer_ = -1;
};

}  // namespace garrison
