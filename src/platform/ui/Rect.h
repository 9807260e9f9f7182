#pragma once
// An axis-aligned rectangle in a widget's own space: min is its bottom-left
// corner, size its width and height (pixels at scale 1).

#include "platform/Math.h"

namespace garrison {

struct Rect {
  Vector2 min{0.0f};
  Vector2 size{0.0f};

  Vector2 max() const { return min + size; }
  Vector2 center() const { return min + size * 0.5f; }
  // Edges included, so a tap on the border of a button still counts.
  bool Contains(const Vector2& point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace garrison
