#pragma once
// A person drawn as a posed block figure: the look of a soldier, whose
// stance follows the animation state its animator plays (see PoseLibrary).
// The figure stands on its object's origin, facing the object's forward.
// Without an animator playing on the object, `state` names the pose.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace garrison {

// The default look is two-toned so that a soldier a dozen pixels tall reads
// on every floor of the base: a light khaki jacket stands out on grass and
// asphalt, the dark trousers and helmet on sand and concrete.
class Figure : public ComponentT<Figure> {
 public:
  float height = 1.8f;  // metres from the soles to the top of the helmet, before the object's scale
  Color uniformColor{0.80f, 0.76f, 0.55f, 1.0f};
  Color trousersColor{0.16f, 0.18f, 0.12f, 1.0f};
  Color skinColor{0.86f, 0.68f, 0.54f, 1.0f};
  Color helmetColor{0.15f, 0.18f, 0.11f, 1.0f};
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
