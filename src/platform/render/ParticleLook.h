#pragma once
// How a particle effect on the same object looks when drawn: the kind of
// pieces, how many, how fast they fly and how heavy they are. An effect
// without one goes by its object's name: "Money" bursts notes and coins,
// "Muzzle", "Flash" or "Spark" gives sparks, anything else confetti.

#include <span>

#include "platform/Component.h"
#include "platform/scene/EnumNames.h"

namespace garrison {

enum class ParticleStyle { Confetti, Money, Sparks };

std::span<const EnumName<ParticleStyle>> EnumNames(ParticleStyle);

class ParticleLook : public ComponentT<ParticleLook> {
 public:
  ParticleStyle style = ParticleStyle::Confetti;
  int count = 48;        // pieces per run, at most 512
  float speed = 6.0f;    // metres per second at launch
  float spread = 35.0f;  // degrees from the object's up axis
  float gravity = 7.0f;  // metres per second squared pulling down; negative floats up
  float size = 0.16f;    // metres across one piece

  template <class V>
  void Fields(V& v) {
    v("style", style);
    v("count", count);
    v("speed", speed);
    v("spread", spread);
    v("gravity", gravity);
    v("size", size);
  }

  // The look of an effect without a ParticleLook, named `objectName`.
  static ParticleLook DefaultFor(std::string_view objectName);
};

}  // namespace garrison
