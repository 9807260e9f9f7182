/*
 * Records each requested address, then hands it to the installed launcher, or just logs it when
 * there is none; launcher and list share one function-local static.
 */
#include "platform/WebBrowser.h"

#include "platform/Log.h"

namespace garrison {
namespace {

struct BrowserState {
  WebBrowser::Launcher launcher;
  std::vector<std::string> opened;
};

BrowserState& State() {
  static BrowserState state;
  return state;
}

}  // namespace

void WebBrowser::Use(Launcher launcher) {
  State().launcher = std::move(launcher);
}

bool WebBrowser::OpenURL(const std::string& address) {
  // Recorded before the launch is tried, so Opened() also lists addresses whose launch failed.
  State().opened.push_back(address);
  if (!State().launcher) {
    Log::Debug("No browser to open " + address);
    return true;
  }
  std::string error;
  if (State().launcher(address, error)) return true;
  Log::Warning("Cannot open " + address + " in the browser: " + error);
  return false;
}

const std::vector<std::string>& WebBrowser::Opened() {
  return State().opened;
}

void WebBrowser::ClearOpened() {
  State().opened.clear();
}

}  // namespace garrison
