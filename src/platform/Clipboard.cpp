/*
 * Sends every static clipboard call to the backend installed at that moment, or to an in-process
 * one when none is.
 */
#include "platform/Clipboard.h"

namespace garrison {
namespace {

class ProcessClipboard : public ClipboardBackend {
 public:
  bool SetText(const std::string& text) override {
    text_ = text;
    return true;
  }
  std::optional<std::string> GetText() override { return text_; }

 private:
  std::optional<std::string> text_;
};

ProcessClipboard& Own() {
  static ProcessClipboard clipboard;
  return clipboard;
}

// Not owned: a backend must stay alive until Use replaces it, since every later call goes through
// this pointer.
ClipboardBackend* installed = nullptr;

ClipboardBackend& Current() {
  return installed != nullptr ? *installed : Own();
}

}  // namespace

void Clipboard::Use(ClipboardBackend* backend) {
  installed = backend;
}

bool Clipboard::SetText(const std::string& text) {
  return Current().SetText(text);
}

std::optional<std::string> Clipboard::GetText() {
  return Current().GetText();
}

}  // namespace garrison
