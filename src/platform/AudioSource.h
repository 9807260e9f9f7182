#pragma once
// A sound on an object: one clip on one voice of the sound device, played
// from the start, paused, resumed and stopped. Destroying the source stops
// its voice.

#include <string>

#include "platform/Component.h"

namespace garrison {

class AudioSource : public ComponentT<AudioSource> {
 public:
  std::string clip;  // content path, e.g. "Sounds/Music.ogg"
  bool loop = false;

  AudioSource() = default;
  // A copy plays on a voice of its own.
  AudioSource(const AudioSource& other) : ComponentT(other), clip(other.clip), loop(other.loop) {}

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("loop", loop);
  }

  void Play();  // from the start
  void Pause();
  void UnPause();
  void Stop();
  // Playing and not paused.
  bool isPlaying() const { return state_ == State::Playing; }
  int voice() const { return voice_; }

  void OnDestroy() override;

 private:
  enum class State { Stopped, Playing, Paused };
  int voice_ = 0;  // handed out on first use
  State state_ = State::Stopped;

  int Voice();
};

}  // namespace garrison
