/*
 * Tracks which state each layer is in and for how long. Names become numbers through one table
 * shared by all animators, and layers store the number. A layer's time is what is banked in `run`
 * plus the time since `since`, scaled by the speed. Changes of speed or clock go through Rebase(),
 * which keeps that sum unbroken.
 */
#include "platform/Animator.h"

#include <deque>
#include <unordered_map>

#include "platform/Time.h"

namespace garrison {
namespace {

// Names by number; a deque keeps the names where they are as it grows.
struct StateNames {
  // Number 0 is the empty name and means no state.
  std::deque<std::string> names{std::string()};
  std::unordered_map<std::string_view, Animator::State> ids{{std::string_view(), 0}};
};

StateNames& Names() {
  static StateNames table;
  return table;
}

}  // namespace

Animator::State Animator::StateId(std::string_view stateName) {
  StateNames& table = Names();
  if (const auto found = table.ids.find(stateName); found != table.ids.end()) return found->second;
  const State id = static_cast<State>(table.names.size());
  table.names.emplace_back(stateName);
  // The key must view the stored name, not the caller's text, which may be gone later.
  table.ids.emplace(table.names.back(), id);
  return id;
}

double Animator::Now() const {
  return playback_ ? frozenAt_ : Time::time;
}

void Animator::Awake() {
  // A state played on the first layer before Awake() is kept.
  if (!defaultState.empty() && layers_.front().state == 0) Play(defaultState);
}

void Animator::Play(State state, int layer) {
  if (layer < 0) return;
  if (static_cast<std::size_t>(layer) >= layers_.size()) layers_.resize(static_cast<std::size_t>(layer) + 1);
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  // Playing the current state again does not restart its time.
  if (l.state == state) return;
  l.state = state;
  l.run = 0.0f;
  l.since = Now();
}

const std::string& Animator::CurrentState(int layer) const {
  const StateNames& table = Names();
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return table.names.front();
  return table.names[static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].state)];
}

float Animator::StateTime(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 0.0f;
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  if (l.state == 0) return 0.0f;
  return l.run + static_cast<float>((Now() - l.since) * speed_);
}

void Animator::Rebase(float newSpeed, bool newPlayback) {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    // Time is banked under the old speed and clock before either changes: 4 seconds at speed 1,
    // then 3 at speed 2, give 4 + 6 = 10.
    layers_[i].run = StateTime(static_cast<int>(i));
  }
  speed_ = newSpeed;
  playback_ = newPlayback;
  // During playback Now() returns this moment, so state times stand still.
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
