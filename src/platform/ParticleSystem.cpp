/*
 * Works out an effect's time on demand: run_ holds the time reached before the last Play, and the
 * frame clock since then is added while it plays.
 */
#include "platform/ParticleSystem.h"

#include "platform/Time.h"

namespace garrison {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // A finished run without loop is still in State::Playing, so isPlaying is asked too; such an
  // effect starts again from 0.
  if (state_ == State::Playing && isPlaying()) return;
  if (state_ != State::Paused) run_ = 0.0f;
  state_ = State::Playing;
  since_ = Time::time;
}

void ParticleSystem::Pause() {
  if (state_ != State::Playing) return;
  // Must come before the state change, since time() leaves out the current stretch once the state
  // is not Playing.
  run_ = time();
  state_ = State::Paused;
}

void ParticleSystem::Stop() {
  state_ = State::Stopped;
  run_ = 0.0f;
}

float ParticleSystem::time() const {
  if (state_ != State::Playing) return run_;
  return run_ + static_cast<float>(Time::time - since_);
}

bool ParticleSystem::isPlaying() const {
  if (state_ != State::Playing) return false;
  return loop || time() < duration;
}

}  // namespace garrison
