#pragma once
// The desktop's clipboard, on SDL's: on X11 the text stays offered while
// the game runs, as the system's clipboard works there.

#include "platform/Clipboard.h"

namespace garrison {

class SdlClipboard : public ClipboardBackend {
 public:
  bool SetText(const std::string& text) override;
  std::optional<std::string> GetText() override;
};

}  // namespace garrison
