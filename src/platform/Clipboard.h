#pragma once
// The system's clipboard, for text. The desktop installs one on SDL; without
// it (headless runs, tests) a clipboard of the process's own serves, so a
// copy can still be pasted back.

#include <optional>
#include <string>

namespace garrison {

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  virtual bool SetText(const std::string& text) = 0;
  // Nothing when the clipboard holds no text or cannot be read.
  virtual std::optional<std::string> GetText() = 0;
};

class Clipboard {
 public:
  static void Use(ClipboardBackend* backend);  // nullptr: back to the process's own
  static bool SetText(const std::string& text);
  static std::optional<std::string> GetText();
};

}  // namespace garrison
