#pragma once
// Static facade over the sound device, as an engine offers it. With no
// backend installed, a process-wide NullAudioBackend serves, so headless
// runs and tests stay silent and can read back what was played.

namespace garrison {

class AudioBackend;
class NullAudioBackend;

class Audio {
 public:
  static void Use(AudioBackend* backend);  // nullptr goes back to the built-in null backend
  static AudioBackend& Backend();
  // The built-in null backend (whether or not it is the one in use).
  static NullAudioBackend& Null();
  // A fresh voice number for a new audio source.
  static int NewVoice();
};

}  // namespace garrison
