/*
 * Plays voices and one-shots on SDL_mixer's channels. Open sets up the device before it makes the
 * object, so a backend exists only while sound is open. Clips are loaded at their first use and
 * kept by name, while a second table leads from a voice to the channel that Pause, Resume and Stop
 * act on.
 */
#include "platform/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/AudioLimiter.h"
#include "platform/Log.h"

namespace garrison {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 2048;  // sample frames per mix: about 46 ms
// Voices are few (the music and its effects); one-shots take any free
// channel above them.
constexpr int kChannels = 16;

// SDL_mixer's hook on the finished mix, just before it goes to the device.
void LimitMix(void* /*unused*/, Uint8* stream, int bytes) {
  // SDL gives the length in bytes, the limiter takes samples: a stereo buffer of 2048 frames is
  // 8192 bytes, so 4096 samples with left and right in turn. This runs on the audio thread.
  AudioLimiter::Apply(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream),
                                              static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::filesystem::path contentDir) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
    Log::Warning(std::string("No sound: ") + Mix_GetError());
    // No object exists yet whose destructor would undo the init.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // LimitMix reads the buffer as native 16-bit samples, so it is hooked in only when the device
  // really opened with that format.
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_S16SYS) {
    Mix_SetPostMix(&LimitMix, nullptr);
  } else {
    Log::Warning("The sound device does not take 16-bit samples: the mix has no limiter");
  }
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(contentDir)));
}

MixerAudioBackend::MixerAudioBackend(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

MixerAudioBackend::~MixerAudioBackend() {
  // Channels and hook stop before the samples they use are freed, and the device closes last.
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (auto& [clip, chunk] : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Chunk(const std::string& clip) {
  const auto found = chunks_.find(clip);
  if (found != chunks_.end()) return found->second;
  const std::string path = (contentDir_ / clip).string();
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) Log::Warning("Cannot load sound \"" + path + "\": " + Mix_GetError());
  // A failed load is stored as well, so the next call finds the null and neither reads the disk
  // nor logs again.
  chunks_[clip] = chunk;
  return chunk;
}

void MixerAudioBackend::Play(int voice, const std::string& clip, bool loop) {
  // Comes first so that the voice's old channel does not play on once its entry is replaced. A
  // clip that then fails to load leaves the voice silent.
  Stop(voice);
  Mix_Chunk* chunk = Chunk(clip);
  if (chunk == nullptr) return;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    Log::Warning(std::string("Cannot play \"") + clip + "\": " + Mix_GetError());
    return;
  }
  channels_[voice] = channel;
}

void MixerAudioBackend::Pause(int voice) {
  // SDL_mixer takes -1 to mean all channels, so without this check pausing a voice that has none
  // would pause everything.
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void MixerAudioBackend::Resume(int voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void MixerAudioBackend::Stop(int voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
  channels_.erase(voice);
}

void MixerAudioBackend::PlayOneShot(const std::string& clip) {
  // The channel is not recorded, and when none is free the sound is dropped without a log.
  if (Mix_Chunk* chunk = Chunk(clip)) Mix_PlayChannel(-1, chunk, 0);
}

int MixerAudioBackend::ChannelOf(int voice) const {
  const auto found = channels_.find(voice);
  return found != channels_.end() ? found->second : -1;
}

bool MixerAudioBackend::IsChannelPlaying(int channel) const {
  // A paused channel still counts as playing in SDL_mixer, hence the second question.
  return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

}  // namespace garrison
