#pragma once
// Sound through SDL_mixer: every clip is decoded once into memory (OGG
// Vorbis or WAV from the content folder) and each voice plays on a mixer
// channel of its own. A clip that cannot be loaded is reported once and
// stays silent.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/AudioBackend.h"

struct Mix_Chunk;

namespace garrison {

class MixerAudioBackend : public AudioBackend {
 public:
  // Opens the sound device; nullptr (after logging why) when it cannot.
  static std::unique_ptr<MixerAudioBackend> Open(std::filesystem::path contentDir);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  void Play(int voice, const std::string& clip, bool loop) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void Stop(int voice) override;
  void PlayOneShot(const std::string& clip) override;

  // The mixer channel of a voice, -1 when it has none (tests).
  int ChannelOf(int voice) const;
  bool IsChannelPlaying(int channel) const;

 private:
  explicit MixerAudioBackend(std::filesystem::path contentDir);
  Mix_Chunk* Chunk(const std::string& clip);

  std::filesystem::path contentDir_;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: failed to load
  std::map<int, int> channels_;               // voice -> channel
};

}  // namespace garrison
