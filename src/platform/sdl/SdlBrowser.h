#pragma once
// The desktop's browser launcher for WebBrowser, on SDL_OpenURL.

#include <string>

namespace garrison {

class SdlBrowser {
 public:
  static bool Launch(const std::string& address, std::string& error);
};

}  // namespace garrison
