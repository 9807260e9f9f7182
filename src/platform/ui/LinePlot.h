#pragma once
// Lines across a widget's rectangle, one per series: a series' points are
// spread evenly from the left edge to the right, each at its height as a
// share [0..1] of the rectangle's (0 the bottom edge). The scene gives the
// colours, one a series; the owner gives the points.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace garrison {

class LinePlot : public ComponentT<LinePlot> {
 public:
  std::vector<Color> colors;  // series i is drawn in colors[i]; white past the end
  float lineWidth = 3.0f;     // pixels of the reference screen

  template <class V>
  void Fields(V& v) {
    v("colors", colors);
    v("lineWidth", lineWidth);
  }

  std::vector<std::vector<float>> series;
};

}  // namespace garrison
