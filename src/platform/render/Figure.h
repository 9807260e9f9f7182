#pragma once
// A person drawn as a posed block figure: the look of a soldier, whose
// stance follows the animation state its animator plays (see PoseLibrary).
// The figure stands on its object's origin, facing the object's forward.
// Without an animator playing on the object, `state` names the pose.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace garrison {

class Figure : public ComponentT<Figure> {
 public:
  float height = 1.8f;  // metres from the soles to the top of the helmet, before the object's scale
  Color uniformColor{0.36f, 0.42f, 0.24f, 1.0f};
  Color trousersColor{0.27f, 0.31f, 0.2f, 1.0f};
  Color skinColor{0.86f, 0.68f, 0.54f, 1.0f};
  Color helmetColor{0.25f, 0.3f, 0.17f, 1.0f};
  bool shadow = true;  // a soft disc on the ground under the feet
  std::string state = "_IdleStandingWithoutRifle";

  template <class V>
  void Fields(V& v) {
    v("height", height);
    v("uniformColor", uniformColor);
    v("trousersColor", trousersColor);
    v("skinColor", skinColor);
    v("helmetColor", helmetColor);
    v("shadow", shadow);
    v("state", state);
  }

  // Seconds the figure has shown `current` at game time `now`, for a
  // figure without an animator: a new state starts its cycle afresh.
  float TimeInState(const std::string& current, double now);

 private:
  std::string shownState_;
  double shownSince_ = 0.0;
};

}  // namespace garrison
