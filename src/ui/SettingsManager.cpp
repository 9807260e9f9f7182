/*
 * Loads the player's settings, applies them, and keeps the switches, row labels, music and effects
 * in step with them. Awake reads the preferences, so the notation and the interface size are in
 * force before Start wires the pop-up and starts the music. A press on a setting changes the
 * member, applies it, refreshes what is shown and stores it. The notation and the size are saved
 * by their own helpers, while Store writes the sound and haptic values, on pause and quit as well.
 */
#include "ui/SettingsManager.h"

#include <array>
#include <cmath>

#include "economy/Formatter.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/Audio.h"
#include "platform/AudioBackend.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/WebBrowser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OnOffSwitch.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/SlideUpPopUp.h"
#include "platform/ui/Text.h"
#include "progression/BigUpgradesManager.h"
#include "ui/UiScaleSetting.h"

namespace garrison {
namespace {

// A stored setting is on only when it is exactly 1; a missing one is on.
bool StoredOn(const std::string& key) {
  return PlayerPrefs::GetInt(key, 1) == 1;
}

// A scene without the switch is accepted. Initialize runs on every call, on later toggles too, so
// it must bear being repeated.
void Show(OnOffSwitch* onOff, bool on) {
  if (onOff == nullptr) return;
  onOff->Initialize();
  onOff->HandleButton(on);
}

// The enumerator's value is the index, so the names must stand in the order of SoundEffect. A new
// effect needs a name and a larger size here, and a further slot in effectPlayedAt_.
const char* EffectFile(SoundEffect effect) {
  static constexpr std::array<const char*, 5> kFiles{"Purchase.ogg", "RefusedPurchase.ogg", "AreaOpened.ogg",
                                                     "PopUpShown.ogg", "BoostGranted.ogg"};
  return kFiles[static_cast<std::size_t>(effect)];
}

// A row's button, found by name in the pop-up: what a press does and, for a
// setting, the value its "Label" shows (nullptr leaves the label alone).
struct RowButton {
  std::string_view control;
  void (SettingsManager::*press)();
  std::string (SettingsManager::*shown)() const;
};

// WireRowButtons and ShowRowValues both walk this table, so a new row needs an entry here and an
// object of that name in the pop-up.
constexpr std::array<RowButton, 3> kRowButtons{{
    {"NotationButton", &SettingsManager::OnNotation, &SettingsManager::NotationText},
    {"UiScaleButton", &SettingsManager::OnUiScale, &SettingsManager::UiScaleText},
    {"SupportButton", &SettingsManager::OnSupport, nullptr},
}};

}  // namespace

// Copies only the scene fields. The music source, the loaded settings, the token and the wired
// rows start at their defaults, so a copy depends on its own Awake and Start.
SettingsManager::SettingsManager(const SettingsManager& other)
    : ComponentT(other),
      SceneSingleton<SettingsManager>(other),
      GameSounds(other),
      popUp(other.popUp),
      soundSwitch(other.soundSwitch),
      hapticSwitch(other.hapticSwitch),
      contactPageAddress(other.contactPageAddress),
      effectsFolder(other.effectsFolder) {}

void SettingsManager::Awake() {
  // The result is kept because storing on pause or quit and the teardown in OnDestroy are left to
  // the registered instance.
  isInstance_ = SceneSingleton<SettingsManager>::RegisterInstance(this);
  GameSounds::RegisterInstance(this);
  InitializeFields();
}

void SettingsManager::InitializeFields() {
  IsHapticOn = StoredOn(_isHapticOnKey);
  IsSoundsOn = StoredOn(_isSoundOnKey);
  Show(soundSwitch, IsSoundsOn);
  Show(hapticSwitch, IsHapticOn);
  // The notation and the size reach every amount and every canvas at once,
  // so they take effect before any other component draws.
  numberNotation = NumberNotationSetting::Load();
  Formatter::notation = numberNotation;
  uiScalePercent = UiScaleSetting::Load();
  UiScaleSetting::Apply(uiScalePercent);
}

void SettingsManager::Start() {
  // WireRowButtons uses popUp.root without a check, so it is called only once Wire has reported
  // success.
  if (popUp.Wire([this] { onClosePopUp(); })) {
    WireRowButtons();
    ShowRowValues();
    saveRows.Wire(popUp.root);
  }
  if (soundSwitch != nullptr) {
    if (Button* b = soundSwitch->gameObject()->GetComponent<Button>())
      b->onClick.Subscribe([this] { OnSound(); });
  }
  // Every purchase has its sound: the big upgrades, bought with gems, too.
  if (BigUpgradesManager* big = BigUpgradesManager::InstanceOrNull())
    bigUpgradeToken_ = big->UpgradeBoughtAction.Subscribe([] { PlayEffect(SoundEffect::Purchase); });
  // The music comes last because a missing AudioSource ends Start here; wiring placed further down
  // would be skipped along with it.
  audioData = GetComponent<AudioSource>();
  if (audioData == nullptr) {
    Log::Error("SettingsManager needs an AudioSource on its object for the music");
    return;
  }
  if (IsSoundsOn) {
    audioData->Play();
  } else {
    audioData->Stop();
  }
}

void SettingsManager::Update() {
  popUp.Step(Time::deltaTime);
  // A resized window changes what the size row can promise.
  if (popUp.isShowingUp && ShownScale() != shownScale_) ShowRowValues();
}

void SettingsManager::OnSettings() {
  popUp.Open([this] { onClosePopUp(); });
}

void SettingsManager::onClosePopUp() {
  popUp.Close();
}

void SettingsManager::OnSound() {
  IsSoundsOn = !IsSoundsOn;
  if (audioData != nullptr) {
    if (IsSoundsOn) {
      audioData->Play();
    } else {
      audioData->Pause();
    }
  }
  Show(soundSwitch, IsSoundsOn);
  Store();
}

void SettingsManager::OnSupport() {
  if (contactPageAddress.empty()) {
    Log::Warning("SettingsManager: no contact page address in the scene");
    return;
  }
  WebBrowser::OpenURL(contactPageAddress);
}

void SettingsManager::OnNotation() {
  numberNotation = NumberNotationSetting::Next(numberNotation);
  // The formatter changes before the wallet raises its action, so the listeners redraw in the new
  // notation.
  Formatter::notation = numberNotation;
  NumberNotationSetting::Save(numberNotation);
  ShowRowValues();
  // Every amount on screen is redrawn by the wallet's listeners.
  if (MoneyManager* wallet = MoneyManager::InstanceOrNull()) wallet->MoneyChangedAction.Raise();
}

void SettingsManager::OnUiScale() {
  uiScalePercent = UiScaleSetting::Next(uiScalePercent);
  // The size is applied before the labels are refilled, because UiScaleText compares it with the
  // canvas's actual factor. If that factor changes later, Update sees the difference and refills
  // them while the pop-up is showing.
  UiScaleSetting::Apply(uiScalePercent);
  UiScaleSetting::Save(uiScalePercent);
  ShowRowValues();
}

std::string SettingsManager::NotationText() const {
  return std::string(NumberNotationSetting::Label(numberNotation));
}

// The pop-ups' canvas is the one the window holds back first: where it
// cannot take the chosen size, the row says what it shows instead.
std::string SettingsManager::UiScaleText() const {
  std::string text = std::to_string(uiScalePercent) + " %";
  const int shown = ShownScale();
  // With 125 chosen and a canvas factor of 1.1 the row reads "125 % (fits 110 %)". A shown value
  // of 0 means no root canvas was found, so nothing is added.
  if (shown > 0 && shown < uiScalePercent) text += " (fits " + std::to_string(shown) + " %)";
  return text;
}

int SettingsManager::ShownScale() const {
  // Climbs from the pop-up's parent to the nearest root canvas and rounds its factor to a whole
  // percent: 1.256 gives 126.
  for (const Transform* t = popUp.root != nullptr ? popUp.root->transform()->parent() : nullptr; t != nullptr;
       t = t->parent()) {
    const auto* canvas = t->gameObject()->GetComponent<Canvas>();
    if (canvas != nullptr && canvas->isRootCanvas())
      return static_cast<int>(std::lround(canvas->scaleFactor() * 100.0f));
  }
  return 0;
}

void SettingsManager::WireRowButtons() {
  for (const RowButton& row : kRowButtons) {
    Transform* control = popUp.root->transform()->FindDescendant(row.control);
    // A missing control costs only its own row; the rest are still wired.
    if (control == nullptr) {
      Log::Warning("Settings pop-up has no \"" + std::string(row.control) + "\"");
      continue;
    }
    if (Button* b = control->gameObject()->GetComponent<Button>())
      b->onClick.Subscribe([this, press = row.press] { (this->*press)(); });
  }
}

void SettingsManager::ShowRowValues() {
  if (popUp.root == nullptr) return;
  // Recorded before the labels are filled and whether or not one is found; otherwise Update would
  // see a difference on every frame and refill them each time.
  shownScale_ = ShownScale();
  for (const RowButton& row : kRowButtons) {
    if (row.shown == nullptr) continue;
    Transform* control = popUp.root->transform()->FindDescendant(row.control);
    Transform* label = control != nullptr ? control->FindDescendant("Label") : nullptr;
    if (Text* text = label != nullptr ? label->gameObject()->GetComponent<Text>() : nullptr)
      text->text = (this->*row.shown)();
  }
}

void SettingsManager::PauseMusic() {
  if (IsSoundsOn && audioData != nullptr) audioData->Pause();
}

// The setting is checked here too, so a caller that resumes the music cannot bring it back after
// the player has turned the sound off.
void SettingsManager::ContinueMusic() {
  if (IsSoundsOn && audioData != nullptr) audioData->UnPause();
}

void SettingsManager::PlayEffect(SoundEffect effect) {
  SettingsManager* settings = InstanceOrNull();
  if (settings == nullptr || !settings->IsSoundsOn) return;
  // A reference to this effect's own slot, so one effect never holds back another. Played at
  // 10.00, a request at 10.10 is dropped without moving the time, and one at 10.16 plays. The
  // slots start far in the past, which lets the first request through.
  double& playedAt = settings->effectPlayedAt_[static_cast<std::size_t>(effect)];
  if (Time::unscaledTime - playedAt < kEffectGap) return;
  playedAt = Time::unscaledTime;
  Audio::Backend().PlayOneShot(settings->effectsFolder + "/" + EffectFile(effect));
}

void SettingsManager::Store() const {
  PlayerPrefs::SetInt(_isHapticOnKey, IsHapticOn ? 1 : 0);
  PlayerPrefs::SetInt(_isSoundOnKey, IsSoundsOn ? 1 : 0);
}

void SettingsManager::OnApplicationPause(bool /*paused*/) {
  if (isInstance_ && !GameItemsDataManager::SavingStopped()) Store();
}

void SettingsManager::OnApplicationQuit() {
  if (isInstance_ && !GameItemsDataManager::SavingStopped()) Store();
}

void SettingsManager::OnDestroy() {
  if (!isInstance_) return;
  popUp.Forget();
  // A token of 0 means nothing was subscribed. The manager is looked up again rather than
  // remembered, as it may be gone before this object is.
  if (BigUpgradesManager* big = BigUpgradesManager::InstanceOrNull(); big != nullptr && bigUpgradeToken_ != 0)
    big->UpgradeBoughtAction.Unsubscribe(bigUpgradeToken_);
}

}  // namespace garrison
