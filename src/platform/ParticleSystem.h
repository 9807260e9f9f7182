#pragma once
// A particle effect as the game drives it: played, paused, stopped. The
// drawing side reads whether it plays and for how long.
//
// Like the animator it keeps no per-frame step: its time is worked out
// from the frame clock when asked.

#include "platform/Component.h"

namespace garrison {

class ParticleSystem : public ComponentT<ParticleSystem> {
 public:
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5.0f;  // scaled seconds of one run

  template <class V>
  void Fields(V& v) {
    v("playOnAwake", playOnAwake);
    v("loop", loop);
    v("duration", duration);
  }

  // From the start after a stop, from where it was after a pause.
  void Play();
  // Holds the effect where it is.
  void Pause();
  // Ends the effect; the next Play starts it over.
  void Stop();

  // Running: played, not paused or stopped, and (without loop) not yet over.
  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return !isPlaying() && !isPaused(); }
  // Scaled seconds into the effect.
  float time() const;

  void Awake() override;

 private:
  enum class State { Stopped, Playing, Paused };
  State state_ = State::Stopped;
  float run_ = 0.0f;    // time reached at `since_`
  double since_ = 0.0;  // frame clock when it was last played
};

}  // namespace garrison
