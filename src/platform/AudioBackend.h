#pragma once
// What the game needs from a sound device. A voice is one audio source's
// playback (a number the facade hands out); a clip is a content path such
// as "Sounds/Music.ogg". One-shots are short effects that nobody pauses.
//
// Backends: the SDL_mixer one in platform/sdl plays through the sound card;
// NullAudioBackend plays nothing and records what it was asked to do
// (headless runs, tests, --mute).

#include <string>

namespace garrison {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // From the start, replacing what the voice was playing.
  virtual void Play(int voice, const std::string& clip, bool loop) = 0;
  virtual void Pause(int voice) = 0;
  // Goes on from where Pause left it; nothing when the voice is not paused.
  virtual void Resume(int voice) = 0;
  virtual void Stop(int voice) = 0;
  virtual void PlayOneShot(const std::string& clip) = 0;
};

}  // namespace garrison
