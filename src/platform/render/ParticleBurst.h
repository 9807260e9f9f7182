#pragma once
// The pieces of a playing particle effect at its present time, worked out
// afresh each frame from the effect's clock: every piece has its own
// launch delay, direction and life drawn from a seed, so the effect needs
// no state of its own and a paused effect simply stands still.

#include <cstdint>

#include <glm/glm.hpp>

namespace garrison {

class ParticleLook;
class RenderList;

class ParticleBurst {
 public:
  // `seconds`: time into the effect; `duration`: one run; with `loop` the
  // run repeats. `world`: the effect's object to world.
  static void Append(const ParticleLook& look, float seconds, float duration, bool loop,
                     const glm::mat4& world, std::uint32_t seed, RenderList& out);
};

}  // namespace garrison
