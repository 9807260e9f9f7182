/*
 * Records audio calls as requests and follows the state and last clip of each voice, without
 * making a sound. A request is recorded even when it changes no state, such as a Pause on a
 * stopped voice.
 */
#include "platform/NullAudioBackend.h"

namespace garrison {

void NullAudioBackend::Play(int voice, const std::string& clip, bool /*loop*/) {
  requests_.push_back({Op::Play, voice, clip});
  voices_[voice] = VoiceState::Playing;
  clips_[voice] = clip;
}

void NullAudioBackend::Pause(int voice) {
  // For a voice that was never played, operator[] adds an empty clip name and the request carries
  // that.
  requests_.push_back({Op::Pause, voice, clips_[voice]});
  if (StateOf(voice) == VoiceState::Playing) voices_[voice] = VoiceState::Paused;
}

void NullAudioBackend::Resume(int voice) {
  requests_.push_back({Op::Resume, voice, clips_[voice]});
  // Only a paused voice resumes; a stopped one needs a new Play.
  if (StateOf(voice) == VoiceState::Paused) voices_[voice] = VoiceState::Playing;
}

void NullAudioBackend::Stop(int voice) {
  requests_.push_back({Op::Stop, voice, clips_[voice]});
  voices_[voice] = VoiceState::Stopped;
}

void NullAudioBackend::PlayOneShot(const std::string& clip) {
  requests_.push_back({Op::OneShot, 0, clip});
}

NullAudioBackend::VoiceState NullAudioBackend::StateOf(int voice) const {
  const auto found = voices_.find(voice);
  return found != voices_.end() ? found->second : VoiceState::Stopped;
}

std::vector<std::string> NullAudioBackend::OneShots() const {
  std::vector<std::string> clips;
  for (const Request& r : requests_) {
    if (r.op == Op::OneShot) clips.push_back(r.clip);
  }
  return clips;
}

void NullAudioBackend::Clear() {
  requests_.clear();
  voices_.clear();
  clips_.clear();
}

}  // namespace garrison
