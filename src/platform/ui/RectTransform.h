#pragma once
// Where a widget sits inside its parent's rectangle, in pixels.
//
// The anchors are fractions of the parent's rectangle ((0, 0) its
// bottom-left, (1, 1) its top-right corner). When both anchors meet the
// widget keeps its size (sizeDelta) and its distance to that point; when
// they differ the widget stretches with the parent, sizeDelta adding to the
// anchors' span. The pivot is the fraction of the widget's own rectangle
// that sits on the transform's position, and anchoredPosition is the offset
// of the pivot from the anchors' reference point.
//
// The object's Transform holds the same placement in its local position;
// the canvas layout keeps the two in step each time it runs. Moving the
// Transform (a pop-up sliding in screen pixels) is taken over into
// anchoredPosition, and a resized screen moves anchored widgets with it.
// When a scene is loaded anchoredPosition is the one that counts.

#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Rect.h"

namespace garrison {

class RectTransform : public ComponentT<RectTransform> {
 public:
  template <class V>
  void Fields(V& v) {
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("anchoredPosition", anchoredPosition_);
    v("sizeDelta", sizeDelta_);
  }

  // The settings go through setters: the tap routing keeps the laid-out
  // widgets from one tap to the next and must hear of every change.
  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  const Vector2& anchoredPosition() const { return anchoredPosition_; }  // pixels
  const Vector2& sizeDelta() const { return sizeDelta_; }                // pixels
  void SetAnchorMin(const Vector2& value) { Set(anchorMin_, value); }
  void SetAnchorMax(const Vector2& value) { Set(anchorMax_, value); }
  void SetPivot(const Vector2& value) { Set(pivot_, value); }
  void SetAnchoredPosition(const Vector2& value) { Set(anchoredPosition_, value); }
  void SetSizeDelta(const Vector2& value) { Set(sizeDelta_, value); }

  // The widget's rectangle in its own space (the pivot at the origin), as
  // the last layout found it.
  const Rect& rect() const { return rect_; }
  Vector2 size() const { return rect_.size; }

  // Places the widget in a parent rectangle given in the parent's space:
  // works out the size, and syncs anchoredPosition with the local position.
  void Layout(const Rect& parent);
  // A canvas root has no parent rectangle: its size is given (the screen,
  // or sizeDelta in the world) and its placement is the canvas's business.
  void SizeAsRoot(const Vector2& size);

  // Coming, going and changing state change the tree taps are routed through.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Set(Vector2& field, const Vector2& value);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0.0f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  std::optional<Vector2> written_;  // the local position the last layout wrote
  Rect rect_{{-50.0f, -50.0f}, {100.0f, 100.0f}};
};

}  // namespace garrison
