/*
 * Checks which look an effect gets from its name, and how many pieces ParticleBurst appends for a
 * given moment of its run. Pieces counts them in a fresh list with a fixed seed, so equal settings
 * can be compared by their counts.
 */
#include "platform/render/ParticleBurst.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ParticleLook.h"
#include "platform/render/RenderList.h"

namespace garrison {
namespace {

TEST(ParticleLook, AnEffectWithoutALookGoesByItsName) {
  const struct {
    const char* name;
    ParticleStyle style;
  } cases[] = {{"MoneyAnimation", ParticleStyle::Money},
               {"Muzzle Flash", ParticleStyle::Sparks},
               {"Confetties", ParticleStyle::Confetti},
               {"Whatever", ParticleStyle::Confetti}};
  for (const auto& c : cases)
    EXPECT_EQ(c.style, ParticleLook::DefaultFor(c.name).style) << c.name;
}

std::size_t Pieces(const ParticleLook& look, float seconds, float duration, bool loop) {
  RenderList list;
  ParticleBurst::Append(look, seconds, duration, loop, glm::mat4(1.0f), 7u, list);
  return list.size();
}

TEST(ParticleBurst, PiecesLiveWithinOneRunAndLoopsRepeatIt) {
  ParticleLook look;
  look.count = 40;
  EXPECT_GT(Pieces(look, 0.5f, 2.0f, false), 20u);
  EXPECT_EQ(0u, Pieces(look, 2.5f, 2.0f, false));  // over
  // Looping wraps the time: 4.5 s is two runs of 2 s plus 0.5 s, which matches the single run at
  // 0.5 s.
  EXPECT_EQ(Pieces(look, 0.5f, 2.0f, false), Pieces(look, 4.5f, 2.0f, true));
}

TEST(ParticleBurst, BadSettingsDrawLittleOrNothing) {
  ParticleLook look;
  look.count = 1000000;
  // However large the count asked for, one burst appends at most 512 pieces.
  EXPECT_LE(Pieces(look, 0.2f, 2.0f, false), 512u);
  look.count = 10;
  EXPECT_EQ(0u, Pieces(look, NAN, 2.0f, false));
  EXPECT_EQ(0u, Pieces(look, 0.2f, 0.0f, true));
  look.count = -3;
  EXPECT_EQ(0u, Pieces(look, 0.2f, 2.0f, false));
}

}  // namespace
}  // namespace garrison
