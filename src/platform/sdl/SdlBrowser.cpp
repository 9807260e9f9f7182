/*
 * Hands an address to SDL to open, writing `error` only on failure.
 */
#include "platform/sdl/SdlBrowser.h"

#include <SDL.h>

namespace garrison {

bool SdlBrowser::Launch(const std::string& address, std::string& error) {
  if (SDL_OpenURL(address.c_str()) == 0) return true;
  error = SDL_GetError();
  return false;
}

}  // namespace garrison
