/*
 * Computes where each piece of a burst is from a closed formula of time and adds the live ones to
 * the render list. A piece has its own Dice, seeded from the burst's seed and the piece's index,
 * so the same inputs give the same picture. The order of the draws is part of the result:
 * inserting or removing one changes the pieces' later values.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ParticleLook.h"
#include "platform/render/RenderList.h"

namespace garrison {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr int kMaxPieces = 512;

// A small integer hash: one stream of numbers in [0, 1) per piece.
struct Dice {
  std::uint32_t state;
  float Next() {
    state ^= state >> 16;
    state *= 0x7feb352dU;
    state ^= state >> 15;
    state *= 0x846ca68bU;
    state ^= state >> 16;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1U << 24);
  }
};

constexpr std::array<Color, 6> kConfetti{{{0.95f, 0.26f, 0.3f, 1},
                                          {0.2f, 0.62f, 0.95f, 1},
                                          {1.0f, 0.84f, 0.2f, 1},
                                          {0.35f, 0.85f, 0.4f, 1},
                                          {0.85f, 0.4f, 0.95f, 1},
                                          {1.0f, 0.55f, 0.15f, 1}}};

}  // namespace

void ParticleBurst::Append(const ParticleLook& look, float seconds, float duration, bool loop,
                           const glm::mat4& world, std::uint32_t seed, RenderList& out) {
  // Written as a negation so that a NaN duration is turned away too.
  if (!(duration > 0.0f) || !std::isfinite(seconds) || seconds < 0.0f) return;
  // With a duration of 2, second 5 is drawn as second 1 when looping. Otherwise time runs on and
  // the pieces expire.
  const float t = loop ? std::fmod(seconds, duration) : seconds;
  const int count = std::clamp(look.count, 0, kMaxPieces);
  const float spread = glm::radians(std::clamp(look.spread, 0.0f, 180.0f));
  // Pieces fly in the effect's space, turned and placed like its object but
  // not scaled with it, so a burst looks the same on a scaled prop.
  const glm::vec3 origin(world[3]);
  // Normalizing strips the scale; an axis scaled to nothing has no direction, so the plain one
  // stands in.
  const auto axis = [&](int i, glm::vec3 fallback) {
    const glm::vec3 a(world[i]);
    return glm::length(a) > 1e-6f ? glm::normalize(a) : fallback;
  };
  const glm::mat3 turn(axis(0, {1, 0, 0}), axis(1, {0, 1, 0}), axis(2, {0, 0, 1}));
  for (int i = 0; i < count; ++i) {
    // The 1 keeps piece 0 of seed 0 from a zero state, which the hash would map to zero forever.
    Dice dice{seed * 0x9e3779b9U + static_cast<std::uint32_t>(i) * 0x85ebca6bU + 1U};
    const float delay = dice.Next() * 0.15f * duration;
    // Delay and life together never exceed the duration, and life is at least about 0.4 of it, so
    // the fade below never divides by zero.
    const float life = duration * (0.55f + 0.45f * dice.Next()) - delay;
    const float age = t - delay;
    if (age < 0.0f || age > life) continue;
    // The square root spreads pieces over the cone's area; an unrooted draw would crowd them
    // around the axis.
    const float tilt = spread * std::sqrt(dice.Next());
    const float around = kTau * dice.Next();
    const glm::vec3 direction(std::sin(tilt) * std::cos(around), std::cos(tilt),
                              std::sin(tilt) * std::sin(around));
    const float speed = look.speed * (0.55f + 0.45f * dice.Next());
    glm::vec3 at = direction * speed * age;
    // Applied before the turn, so the pull is along the effect's own y axis.
    at.y -= 0.5f * look.gravity * age * age;
    // Confetti flutters down slowly once its launch is spent.
    if (look.style == ParticleStyle::Confetti)
      at.y = std::max(at.y, direction.y * speed * age * 0.3f - age * 1.2f);
    // Opaque for the first 70% of life, then fading evenly to nothing.
    const float fade = std::clamp((life - age) / (0.3f * life), 0.0f, 1.0f);
    const float spin = (dice.Next() - 0.5f) * 12.0f * age;
    glm::mat4 piece = glm::translate(glm::mat4(1.0f), origin + turn * at) * glm::mat4(turn);
    // The fixed 0.4 keeps the axis from having zero length.
    piece = glm::rotate(piece, spin, glm::normalize(glm::vec3(dice.Next() - 0.5f, 0.4f, dice.Next() - 0.5f)));
    const float s = look.size * (0.7f + 0.6f * dice.Next());
    switch (look.style) {
      case ParticleStyle::Confetti: {
        Color c = kConfetti[static_cast<std::size_t>(dice.Next() * kConfetti.size()) % kConfetti.size()];
        c.a = fade;
        out.Add(ShapePrimitive::Box, glm::scale(piece, glm::vec3(s, s * 0.08f, s * 0.6f)), c);
        break;
      }
      case ParticleStyle::Money: {
        const bool coin = dice.Next() < 0.4f;
        const Color c = coin ? Color{1.0f, 0.82f, 0.2f, fade} : Color{0.42f, 0.78f, 0.38f, fade};
        out.Add(coin ? ShapePrimitive::Cylinder : ShapePrimitive::Box,
                glm::scale(piece, coin ? glm::vec3(s * 0.6f, s * 0.12f, s * 0.6f)
                                       : glm::vec3(s, s * 0.05f, s * 0.5f)),
                c);
        break;
      }
      case ParticleStyle::Sparks:
        out.Add(ShapePrimitive::Sphere, glm::scale(piece, glm::vec3(s * 0.5f)),
                Color{1.0f, 0.9f, 0.55f, fade});
        break;
    }
  }
}

}  // namespace garrison
