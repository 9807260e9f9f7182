#include "platform/render/ParticleLook.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace garrison {

std::span<const EnumName<ParticleStyle>> EnumNames(ParticleStyle) {
  static constexpr std::array<EnumName<ParticleStyle>, 3> kNames{{
      {"confetti", ParticleStyle::Confetti},
      {"money", ParticleStyle::Money},
      {"sparks", ParticleStyle::Sparks},
  }};
  // The table is static, so the returned span stays valid after the call.
  return kNames;
}

ParticleLook ParticleLook::DefaultFor(std::string_view objectName) {
  std::string name(objectName);
  // The cast matters: tolower is undefined for negative char values.
  for (char& c : name)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto says = [&](std::string_view word) { return name.find(word) != std::string::npos; };
  ParticleLook look;
  // The first match decides, so "MoneyFlash" bursts money. With no match the member defaults
  // stand.
  if (says("money")) {
    look.style = ParticleStyle::Money;
    look.count = 14;
    look.speed = 2.6f;
    look.spread = 40.0f;
    look.gravity = 2.0f;
    look.size = 0.22f;
  } else if (says("muzzle") || says("flash") || says("spark")) {
    look.style = ParticleStyle::Sparks;
    look.count = 10;
    look.speed = 2.5f;
    look.spread = 30.0f;
    look.gravity = 0.0f;
    look.size = 0.08f;
  }
  return look;
}

}  // namespace garrison
