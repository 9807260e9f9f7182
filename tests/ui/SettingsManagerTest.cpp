/*
 * Runs the settings manager against an in-memory store, a silent audio backend that records
 * requests, and a browser launcher that can be replaced. Build makes the scene from whatever the
 * store holds, so a test stores its values first and builds again to imitate a new launch. Results
 * are read from the store, the recorded audio requests, the switch pictures and the log. Much of
 * this state is global, so the fixture resets most of it and single tests restore the notation,
 * scale and density they change.
 */
#include "ui/SettingsManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/Formatter.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/NullAudioBackend.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/WebBrowser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnOffSwitch.h"
#include "platform/ui/Screen.h"
#include "progression/BigUpgradesManager.h"
#include "ui/UiScaleSetting.h"

namespace garrison {
namespace {

using Op = NullAudioBackend::Op;
using VoiceState = NullAudioBackend::VoiceState;

// A settings manager with its music, two switches (each a button with an
// on and an off picture) and the catalogue whose dontSave it honours.
class SettingsManagerTest : public ::testing::Test {
 protected:
  SettingsManagerTest() {
    Time::Reset();
    Log::SetConsoleEnabled(false);
    // Installed before any scene exists, because the settings are read while the scene is being
    // created.
    PlayerPrefs::Use(&store);
    Audio::Null().Clear();
    WebBrowser::ClearOpened();
  }
  ~SettingsManagerTest() override {
    // The scene goes first, while the store that its components use is still installed.
    scene.reset();
    PlayerPrefs::Use(nullptr);
    Log::SetConsoleEnabled(true);
  }

  void Build() {
    // Emplacing destroys an earlier scene, so a test can build several times over the same store.
    scene.emplace("Settings");
    scene->BeginLoading();
    catalogue = scene->CreateGameObject("Managers")->AddComponent<GameItemsDataManager>();
    GameObject* owner = scene->CreateGameObject("Settings");
    music = owner->AddComponent<AudioSource>();
    music->clip = "Sounds/Music.ogg";
    music->loop = true;
    settings = owner->AddComponent<SettingsManager>();
    settings->soundSwitch = Switch("SoundSwitch");
    settings->hapticSwitch = Switch("HapticSwitch");
    settings->contactPageAddress = "https://example.org/contact";
    scene->FinishLoading();
    // One step, so that the manager has started and the music has been requested before a test
    // looks.
    Frame();
  }
  OnOffSwitch* Switch(const char* name) {
    // Both pictures are made before the switch component is added to their parent, so it has them
    // to work with.
    GameObject* o = scene->CreateGameObject(name);
    o->AddComponent<Button>();
    scene->CreateGameObject("On", o->transform())->AddComponent<Image>();
    scene->CreateGameObject("Off", o->transform())->AddComponent<Image>();
    return o->AddComponent<OnOffSwitch>();
  }
  // Checks both pictures, so a switch that shows the two together, or neither, doesn't count as
  // on.
  static bool ShowsOn(const OnOffSwitch* s) {
    return s->activeImage->enabled() && !s->inactiveImage->enabled();
  }
  // Goes through the real button, press and release, so the wiring from click to setting is tested
  // too.
  void TapSound() {
    Button* b = settings->soundSwitch->gameObject()->GetComponent<Button>();
    b->PointerDown(0);
    b->PointerUp(true);
  }
  void Frame() { FrameLoop(&*scene).Step(1.0f / 60.0f); }
  VoiceState Music() const { return Audio::Null().StateOf(music->voice()); }
  // Counts since the last Clear, over all voices.
  int Count(Op op) const {
    int n = 0;
    for (const auto& r : Audio::Null().requests())
      n += r.op == op ? 1 : 0;
    return n;
  }

  MemoryPrefsStore store;
  std::optional<Scene> scene;
  GameItemsDataManager* catalogue = nullptr;
  AudioSource* music = nullptr;
  SettingsManager* settings = nullptr;
};

TEST_F(SettingsManagerTest, OnlyAStoredOneOrNoValueStartsTheMusic) {
  const struct {
    std::optional<int> stored;
    // Just 1 and a missing value mean on. Other numbers, such as 7 or -1, read as off and not as
    // "non-zero is true".
    bool on;
  } cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {7, false}, {-1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
    // Empties what the previous case left, so that the "missing" case and the haptic setting
    // really have no value.
    store.DeleteAll();
    if (c.stored) store.Set("kIsSoundOn", *c.stored);
    Audio::Null().Clear();
    Build();
    EXPECT_EQ(settings->IsSoundsOn, c.on);
    EXPECT_EQ(ShowsOn(settings->soundSwitch), c.on);
    EXPECT_TRUE(ShowsOn(settings->hapticSwitch)) << "a missing haptic setting reads as on";
    EXPECT_EQ(Music(), c.on ? VoiceState::Playing : VoiceState::Stopped);
    EXPECT_EQ(Count(Op::Play), c.on ? 1 : 0);
  }
}

TEST_F(SettingsManagerTest, TheSwitchPausesAndRestartsTheMusicFromTheStartAndStoresTheSetting) {
  store.Set("kIsSoundOn", 0);
  Build();
  TapSound();
  EXPECT_TRUE(settings->IsSoundsOn);
  // The fallback of -5 is no valid setting, so a key that was never written can't pass for a
  // stored 0 or 1.
  EXPECT_EQ(PlayerPrefs::GetInt("kIsSoundOn", -5), 1);
  EXPECT_EQ(Audio::Null().requests().back().op, Op::Play) << "from the beginning, not a resume";
  EXPECT_TRUE(ShowsOn(settings->soundSwitch));

  TapSound();
  EXPECT_EQ(Music(), VoiceState::Paused);
  EXPECT_EQ(PlayerPrefs::GetInt("kIsSoundOn", -5), 0);
  EXPECT_FALSE(ShowsOn(settings->soundSwitch));
  TapSound();
  EXPECT_EQ(Audio::Null().requests().back().op, Op::Play);
  EXPECT_EQ(Count(Op::Resume), 0);
}

TEST_F(SettingsManagerTest, PauseAndContinueTouchTheMusicOnlyWhileTheSoundIsOn) {
  Build();
  settings->PauseMusic();
  EXPECT_EQ(Music(), VoiceState::Paused);
  settings->ContinueMusic();
  EXPECT_EQ(Music(), VoiceState::Playing);

  TapSound();  // off: paused by the switch
  // The number of requests is compared as well as the state, because a needless pause of paused
  // music would leave the state unchanged.
  const auto before = Audio::Null().requests().size();
  settings->ContinueMusic();
  settings->PauseMusic();
  EXPECT_EQ(Audio::Null().requests().size(), before);
  EXPECT_EQ(Music(), VoiceState::Paused);
}

TEST_F(SettingsManagerTest, EffectsFollowTheSoundSettingAndDoNotRattle) {
  Build();
  SettingsManager::PlayEffect(SoundEffect::Purchase);
  SettingsManager::PlayEffect(SoundEffect::Purchase);  // a held button's next repeat
  SettingsManager::PlayEffect(SoundEffect::RefusedPurchase);
  // Moves the clock past the gap by hand, so the same effect may sound again. The gap is kept for
  // each effect separately: the refusal above plays straight after a purchase. Of the five calls,
  // the repeat and the one made with the sound off stay silent.
  Time::unscaledTime += SettingsManager::kEffectGap;
  SettingsManager::PlayEffect(SoundEffect::Purchase);
  TapSound();
  SettingsManager::PlayEffect(SoundEffect::BoostGranted);
  EXPECT_EQ(
      Audio::Null().OneShots(),
      (std::vector<std::string>{"Sounds/Purchase.ogg", "Sounds/RefusedPurchase.ogg", "Sounds/Purchase.ogg"}));
}

TEST_F(SettingsManagerTest, ABigUpgradeBoughtWithGemsHasThePurchaseSound) {
  // Builds its own scene, since Build adds neither a wallet nor the big upgrades.
  scene.emplace("Settings");
  scene->BeginLoading();
  GameObject* managers = scene->CreateGameObject("Managers");
  catalogue = managers->AddComponent<GameItemsDataManager>();
  MoneyManager* wallet = managers->AddComponent<MoneyManager>();
  BigUpgradesManager* big = managers->AddComponent<BigUpgradesManager>();
  GameObject* owner = scene->CreateGameObject("Settings");
  owner->AddComponent<AudioSource>()->clip = "Sounds/Music.ogg";
  settings = owner->AddComponent<SettingsManager>();
  scene->FinishLoading();
  Frame();
  wallet->gems = 0;
  big->OnUpgrade(0);  // refused: no gems, no purchase, no sound
  EXPECT_TRUE(Audio::Null().OneShots().empty());
  // Exactly the price of the first level, so the purchase succeeds with nothing to spare.
  wallet->gems = BigUpgradesManager::prices[0][0];
  big->OnUpgrade(0);
  EXPECT_EQ(1, big->levels[0]);
  EXPECT_EQ(Audio::Null().OneShots(), std::vector<std::string>{"Sounds/Purchase.ogg"});
}

TEST_F(SettingsManagerTest, QuitAndPauseStoreBothSettingsUnlessTheGameWasReset) {
  Build();
  FrameLoop(&*scene).Pause(true);
  EXPECT_EQ(PlayerPrefs::GetInt("kIsSoundOn", -5), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("kIsHapticOn", -5), 1);

  // Removes what the pause stored; from here on a key can exist only if it was written despite
  // dontSave.
  store.DeleteAll();
  catalogue->dontSave = true;
  FrameLoop(&*scene).Pause(false);
  FrameLoop(&*scene).Quit();
  EXPECT_FALSE(PlayerPrefs::HasKey("kIsSoundOn"));
  EXPECT_FALSE(PlayerPrefs::HasKey("kIsHapticOn"));
}

TEST_F(SettingsManagerTest, SupportOpensTheContactPageAndAFailedLaunchIsOnlyLogged) {
  Build();
  LogCapture capture;
  // Stands in for a system without a browser: the launch fails and gives a reason.
  WebBrowser::Use([](const std::string&, std::string& error) {
    error = "no browser";
    return false;
  });
  settings->OnSupport();
  // Restored before the checks, so that later tests don't inherit the failing launcher.
  WebBrowser::Use(nullptr);
  // The address counts as opened although the launch failed, since the attempt itself is recorded.
  EXPECT_EQ(WebBrowser::Opened(), std::vector<std::string>{"https://example.org/contact"});
  EXPECT_TRUE(capture.ContainsFragment("Cannot open https://example.org/contact"));
  Frame();
}

// Each setting the pop-up steps through has its own key; a stored value the
// game does not know is reported once, with the key, and mended.
TEST_F(SettingsManagerTest, UnknownNotationAndSizeAreMendedAndReportedOnce) {
  struct Case {
    const char* key;
    PrefValue stored;
    PrefValue mended;
  };
  // A value of the wrong type is as unknown as a wrong word and gives the default. A size that is
  // a number goes to the nearest end of the range instead: 300 becomes 200 and 10 becomes 75.
  const std::vector<Case> cases = {
      {"NumberNotation", std::string("roman"), std::string("suffixes")},
      {"NumberNotation", std::int32_t{2}, std::string("suffixes")},
      {"UiScale", std::int32_t{300}, std::int32_t{200}},
      {"UiScale", std::int32_t{10}, std::int32_t{75}},
      {"UiScale", std::string("big"), std::int32_t{100}},
  };
  for (const Case& c : cases) {
    store.DeleteAll();
    store.Set(c.key, c.stored);
    // Captures before Build, because the report is made while the settings load.
    LogCapture log;
    Build();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << c.key;
    EXPECT_TRUE(log.ContainsFragment(c.key));
    EXPECT_EQ(store.Get(c.key), c.mended) << c.key;
    EXPECT_EQ(Formatter::notation, NumberNotation::Suffixes);
    // Only the scene is dropped. The store keeps the mended value, so the second build finds
    // nothing to report.
    scene.reset();
    log.Clear();
    Build();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << c.key << ": reported again";
    scene.reset();
  }
  // The scale outlives the scene, so later tests need it back at 100.
  UiScaleSetting::Apply(100);
}

TEST_F(SettingsManagerTest, StoredNotationAndSizeApplyAtCreation) {
  store.Set("NumberNotation", std::string("engineering"));
  store.Set("UiScale", std::int32_t{150});
  Build();
  EXPECT_EQ(Formatter::notation, NumberNotation::Engineering);
  EXPECT_FLOAT_EQ(Screen::uiScale, 1.5f);
  EXPECT_EQ(settings->NotationText(), "Engineering");
  EXPECT_EQ(settings->UiScaleText(), "150 %");
  scene.reset();
  // Notation and scale are global and would otherwise change the amounts and layouts seen by later
  // tests.
  Formatter::notation = NumberNotation::Suffixes;
  UiScaleSetting::Apply(100);
}

// Without a stored choice the size follows the display and is not stored,
// so it goes on following it.
TEST_F(SettingsManagerTest, TheDefaultSizeFollowsTheDisplayDensity) {
  // 96 dpi counts as 100 percent. 110 dpi is about 115 percent, which is nearer to the 125 step
  // than to 100; 60 and 400 dpi stop at the ends, 75 and 200; a density of 0 gives 100.
  const struct {
    float dpi;
    int percent;
  } cases[] = {{96.0f, 100}, {144.0f, 150}, {110.0f, 125}, {60.0f, 75}, {400.0f, 200}, {0.0f, 100}};
  for (const auto& c : cases) {
    Screen::dpi = c.dpi;
    Build();
    EXPECT_EQ(settings->uiScalePercent, c.percent) << c.dpi << " dpi";
    // A stored default would pin the size, and the next density in the table would no longer have
    // any effect.
    EXPECT_FALSE(store.Get("UiScale").has_value());
    scene.reset();
  }
  Screen::dpi = 96.0f;
  UiScaleSetting::Apply(100);
}

}  // namespace
}  // namespace garrison
