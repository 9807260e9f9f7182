/*
 * Drives one backend voice through a small state machine, so that pause, resume and stop reach the
 * backend only from a state where they apply.
 */
#include "platform/AudioSource.h"

#include "platform/Audio.h"
#include "platform/AudioBackend.h"

namespace garrison {

// Zero means no voice yet, so a source that never plays takes no number.
int AudioSource::Voice() {
  if (voice_ == 0) voice_ = Audio::NewVoice();
  return voice_;
}

void AudioSource::Play() {
  Audio::Backend().Play(Voice(), clip, loop);
  state_ = State::Playing;
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  Audio::Backend().Pause(Voice());
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  Audio::Backend().Resume(Voice());
  state_ = State::Playing;
}

void AudioSource::Stop() {
  if (state_ == State::Stopped) return;
  Audio::Backend().Stop(Voice());
  state_ = State::Stopped;
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace garrison
