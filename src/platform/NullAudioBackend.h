#pragma once
// Plays nothing; keeps every request in order and the state of each voice,
// so tests can assert on what the game played.

#include <map>
#include <string>
#include <vector>

#include "platform/AudioBackend.h"

namespace garrison {

class NullAudioBackend : public AudioBackend {
 public:
  enum class Op { Play, Pause, Resume, Stop, OneShot };
  struct Request {
    Op op;
    int voice;  // 0 for one-shots
    std::string clip;
  };
  enum class VoiceState { Stopped, Playing, Paused };

  void Play(int voice, const std::string& clip, bool loop) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void Stop(int voice) override;
  void PlayOneShot(const std::string& clip) override;

  const std::vector<Request>& requests() const { return requests_; }
  VoiceState StateOf(int voice) const;
  // The one-shot clips, in the order they were played.
  std::vector<std::string> OneShots() const;
  void Clear();

 private:
  std::vector<Request> requests_;
  std::map<int, VoiceState> voices_;
  std::map<int, std::string> clips_;
};

}  // namespace garrison
