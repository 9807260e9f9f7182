#include "platform/sdl/KeyNames.h"

#include <SDL.h>

#include <string>

namespace garrison {
namespace {

// One UTF-8 sequence of two to four bytes, well formed.
bool IsOneWideCharacter(std::string_view name) {
  const auto lead = static_cast<unsigned char>(name[0]);
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length < 2 || name.size() != length || lead > 0xF4) return false;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) return false;
  }
  return true;
}

}  // namespace

bool IsKeyName(std::string_view name) {
  if (name.empty()) return false;
  // The one chord the window names as a key of its own: it steps backwards.
  if (name == "Shift+Tab") return true;
  // The window names a printable key by the upper-case character it types.
  if (name.size() == 1) {
    const auto c = static_cast<unsigned char>(name[0]);
    return c > ' ' && c < 0x7F && !(c >= 'a' && c <= 'z');
  }
  if (IsOneWideCharacter(name)) return true;
  // The scancode table is static: no SDL_Init is needed to read it.
  const std::string text(name);
  const SDL_Scancode code = SDL_GetScancodeFromName(text.c_str());
  return code != SDL_SCANCODE_UNKNOWN && text == SDL_GetScancodeName(code);
}

}  // namespace garrison
