/*
 * Checks an audio source's playback requests at two depths. The first test runs a source against
 * the null backend and compares the log of requests it kept; the second puts the mixer backend in
 * place and looks at its channels. Both go through the static Audio access point, so the log is
 * cleared before use and the mixer is unhooked before it is freed.
 */
#include "platform/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/Audio.h"
#include "platform/NullAudioBackend.h"
#include "platform/Scene.h"
#include "platform/sdl/MixerAudioBackend.h"

namespace garrison {
namespace {

using Op = NullAudioBackend::Op;
using VoiceState = NullAudioBackend::VoiceState;

TEST(AudioSourceTest, TellsTheBackendOnlyOfRealChangesAndStopsWhenDestroyed) {
  Audio::Null().Clear();
  auto scene = std::make_unique<Scene>("Audio");
  AudioSource* source = scene->CreateGameObject("Music")->AddComponent<AudioSource>();
  source->clip = "Sounds/Music.ogg";
  source->UnPause();  // nothing is paused
  source->Pause();    // nothing plays
  source->Play();
  source->Pause();
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  source->Play();  // from the start again
  // Read before the reset, which destroys the source along with its scene.
  const int voice = source->voice();
  scene.reset();

  // Seven calls give four requests: the early UnPause and Pause and the repeated Pause change
  // nothing. Stop comes from the destruction.
  const std::vector<Op> expected{Op::Play, Op::Pause, Op::Resume, Op::Play, Op::Stop};
  ASSERT_EQ(Audio::Null().requests().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Audio::Null().requests()[i].op, expected[i]) << i;
    EXPECT_EQ(Audio::Null().requests()[i].voice, voice);
    EXPECT_EQ(Audio::Null().requests()[i].clip, "Sounds/Music.ogg");
  }
  EXPECT_EQ(Audio::Null().StateOf(voice), VoiceState::Stopped);
}

// Through SDL_mixer on SDL's dummy driver: the shipped music decodes, plays
// on a channel of its own, pauses and resumes; a missing clip is silent.
TEST(MixerAudioBackendTest, PlaysTheShippedMusicThroughTheDummyDriver) {
  // SDL reads this variable when it opens audio, so it has to be set before Open.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(GARRISON_TEST_CONTENT_DIR);
  ASSERT_NE(mixer, nullptr);
  Audio::Use(mixer.get());
  {
    Scene scene("Audio");
    AudioSource* music = scene.CreateGameObject("Music")->AddComponent<AudioSource>();
    music->clip = "Sounds/Music.ogg";
    music->loop = true;
    music->Play();
    const int channel = mixer->ChannelOf(music->voice());
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(mixer->IsChannelPlaying(channel));
    music->Pause();
    EXPECT_FALSE(mixer->IsChannelPlaying(channel));
    music->UnPause();
    EXPECT_TRUE(mixer->IsChannelPlaying(channel));
    music->Stop();
    // -1 means that the voice holds no channel, here after Stop and below for a clip that cannot
    // be loaded.
    EXPECT_EQ(mixer->ChannelOf(music->voice()), -1);

    AudioSource* missing = scene.CreateGameObject("Missing")->AddComponent<AudioSource>();
    missing->clip = "Sounds/NoSuchClip.ogg";
    missing->Play();
    EXPECT_EQ(mixer->ChannelOf(missing->voice()), -1);
    mixer->PlayOneShot("Sounds/Purchase.ogg");
  }
  // Unhooked while the mixer still lives, and after the inner block has destroyed the scene and
  // its sources.
  Audio::Use(nullptr);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace garrison
