/*
 * Passes text to and from SDL's clipboard; one without text reads as none, not as an empty string.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include <memory>

#include "platform/Log.h"

namespace garrison {

bool SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  Log::Warning(std::string("Could not put the text on the clipboard: ") + SDL_GetError());
  return false;
}

std::optional<std::string> SdlClipboard::GetText() {
  if (SDL_HasClipboardText() != SDL_TRUE) return std::nullopt;
  // SDL allocates this copy, so it has to be released with SDL_free.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
  if (text == nullptr) return std::nullopt;
  return std::string(text.get());
}

}  // namespace garrison
