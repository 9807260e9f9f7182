#pragma once
// Opens web addresses in the system's browser. The desktop installs a
// launcher on SDL; without one (headless runs, tests) nothing is launched
// and the address is only logged. Every address asked for is kept, so tests
// can read back what the game opened. A failed launch is logged; the game
// goes on.

#include <functional>
#include <string>
#include <vector>

namespace garrison {

class WebBrowser {
 public:
  // Returns false with a reason when the launch failed.
  using Launcher = std::function<bool(const std::string& address, std::string& error)>;

  static void Use(Launcher launcher);  // empty: back to logging only
  // False when the launch failed (logged).
  static bool OpenURL(const std::string& address);
  static const std::vector<std::string>& Opened();
  static void ClearOpened();
};

}  // namespace garrison
