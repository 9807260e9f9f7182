#include "platform/Animator.h"

#include "platform/Time.h"

namespace garrison {
namespace {

const std::string kNothing;

}  // namespace

double Animator::Now() const {
  return playback_ ? frozenAt_ : Time::time;
}

void Animator::Awake() {
  if (!defaultState.empty() && CurrentState().empty()) Play(defaultState);
}

void Animator::Play(std::string_view stateName, int layer) {
  if (layer < 0) return;
  if (static_cast<std::size_t>(layer) >= layers_.size()) layers_.resize(static_cast<std::size_t>(layer) + 1);
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  if (l.state == stateName) return;
  l.state.assign(stateName);
  l.run = 0.0f;
  l.since = Now();
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
  return CurrentState(layer) == stateName;
}

const std::string& Animator::CurrentState(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return kNothing;
  return layers_[static_cast<std::size_t>(layer)].state;
}

float Animator::StateTime(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 0.0f;
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  if (l.state.empty()) return 0.0f;
  return l.run + static_cast<float>((Now() - l.since) * speed_);
}

void Animator::Rebase(float newSpeed, bool newPlayback) {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    layers_[i].run = StateTime(static_cast<int>(i));
  }
  speed_ = newSpeed;
  playback_ = newPlayback;
  frozenAt_ = Time::time;
  for (Layer& l : layers_) {
    l.since = Now();
  }
}

void Animator::SetSpeed(float speed) {
  Rebase(speed, playback_);
}

void Animator::StartPlayback() {
  if (!playback_) Rebase(speed_, true);
}

void Animator::StopPlayback() {
  if (playback_) Rebase(speed_, false);
}

}  // namespace garrison
