/*
 * Hands sound calls the installed backend, which it does not own, or a shared null one when the
 * pointer is empty.
 */
#include "platform/Audio.h"

#include "platform/NullAudioBackend.h"

namespace garrison {
namespace {

AudioBackend*& Installed() {
  static AudioBackend* installed = nullptr;
  return installed;
}

}  // namespace

void Audio::Use(AudioBackend* backend) {
  Installed() = backend;
}

AudioBackend& Audio::Backend() {
  return Installed() != nullptr ? *Installed() : Null();
}

NullAudioBackend& Audio::Null() {
  static NullAudioBackend null;
  return null;
}

int Audio::NewVoice() {
  // The first number is 1; AudioSource keeps 0 for a voice not yet handed out.
  static int next = 0;
  return ++next;
}

}  // namespace garrison
