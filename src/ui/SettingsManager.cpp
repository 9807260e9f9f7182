#include "ui/SettingsManager.h"

#include <array>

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

void Show(OnOffSwitch* onOff, bool on) {
  if (onOff == nullptr) return;
  onOff->Initialize();
  onOff->HandleButton(on);
}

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

constexpr std::array<RowButton, 3> kRowButtons{{
    {"NotationButton", &SettingsManager::OnNotation, &SettingsManager::NotationText},
    {"UiScaleButton", &SettingsManager::OnUiScale, &SettingsManager::UiScaleText},
    {"SupportButton", &SettingsManager::OnSupport, nullptr},
}};

}  // namespace

SettingsManager::SettingsManager(const SettingsManager& other)
    : ComponentT(other),
      SceneSingleton<SettingsManager>(other),
      GameSounds(other),
      settingPopUp(other.settingPopUp),
      showUpCurve(other.showUpCurve),
      animationSpeed(other.animationSpeed),
      soundSwitch(other.soundSwitch),
      hapticSwitch(other.hapticSwitch),
      contactPageAddress(other.contactPageAddress),
      effectsFolder(other.effectsFolder) {}

void SettingsManager::Awake() {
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
  if (settingPopUp != nullptr) {
    settingPopUp->SetActive(true);
    if (Transform* close = settingPopUp->transform()->FindDescendant("CloseButton")) {
      if (Button* b = close->gameObject()->GetComponent<Button>())
        b->onClick.Subscribe([this] { onClosePopUp(); });
    } else {
      Log::Error("Pop-up \"" + settingPopUp->name + "\" has no \"CloseButton\"");
    }
    WireRowButtons();
    ShowRowValues();
    saveRows.Wire(settingPopUp);
    SlideUpPopUp::PlaceHidden(settingPopUp);
  }
  if (soundSwitch != nullptr) {
    if (Button* b = soundSwitch->gameObject()->GetComponent<Button>())
      b->onClick.Subscribe([this] { OnSound(); });
  }
  // Every purchase has its sound: the big upgrades, bought with gems, too.
  if (BigUpgradesManager* big = BigUpgradesManager::InstanceOrNull())
    bigUpgradeToken_ = big->UpgradeBoughtAction.Subscribe([] { PlayEffect(SoundEffect::Purchase); });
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
  _animationTimePosition += Time::deltaTime;
  SlideUpPopUp::Step(settingPopUp, _animationTimePosition, isShowingUpPopUp, isFinished, showUpCurve,
                     animationSpeed, {/*blocksWorldTaps=*/true, /*refresh=*/{}});
}

void SettingsManager::OnSettings() {
  if (settingPopUp == nullptr) return;
  SlideUpPopUp::Open(settingPopUp, _animationTimePosition, isShowingUpPopUp, [this] { onClosePopUp(); });
}

void SettingsManager::onClosePopUp() {
  SlideUpPopUp::Close(_animationTimePosition, isShowingUpPopUp);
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
  Formatter::notation = numberNotation;
  NumberNotationSetting::Save(numberNotation);
  ShowRowValues();
  // Every amount on screen is redrawn by the wallet's listeners.
  if (MoneyManager* wallet = MoneyManager::InstanceOrNull()) wallet->MoneyChangedAction.Raise();
}

void SettingsManager::OnUiScale() {
  uiScalePercent = UiScaleSetting::Next(uiScalePercent);
  UiScaleSetting::Apply(uiScalePercent);
  UiScaleSetting::Save(uiScalePercent);
  ShowRowValues();
}

std::string SettingsManager::NotationText() const {
  return std::string(NumberNotationSetting::Label(numberNotation));
}

std::string SettingsManager::UiScaleText() const {
  return std::to_string(uiScalePercent) + " %";
}

void SettingsManager::WireRowButtons() {
  for (const RowButton& row : kRowButtons) {
    Transform* control = settingPopUp->transform()->FindDescendant(row.control);
    if (control == nullptr) {
      Log::Warning("Settings pop-up has no \"" + std::string(row.control) + "\"");
      continue;
    }
    if (Button* b = control->gameObject()->GetComponent<Button>())
      b->onClick.Subscribe([this, press = row.press] { (this->*press)(); });
  }
}

void SettingsManager::ShowRowValues() const {
  if (settingPopUp == nullptr) return;
  for (const RowButton& row : kRowButtons) {
    if (row.shown == nullptr) continue;
    Transform* control = settingPopUp->transform()->FindDescendant(row.control);
    Transform* label = control != nullptr ? control->FindDescendant("Label") : nullptr;
    if (Text* text = label != nullptr ? label->gameObject()->GetComponent<Text>() : nullptr)
      text->text = (this->*row.shown)();
  }
}

void SettingsManager::PauseMusic() {
  if (IsSoundsOn && audioData != nullptr) audioData->Pause();
}

void SettingsManager::ContinueMusic() {
  if (IsSoundsOn && audioData != nullptr) audioData->UnPause();
}

void SettingsManager::PlayEffect(SoundEffect effect) {
  SettingsManager* settings = InstanceOrNull();
  if (settings == nullptr || !settings->IsSoundsOn) return;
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
  if (PopUpStack* stack = PopUpStack::InstanceOrNull()) stack->Remove(&isShowingUpPopUp);
  if (BigUpgradesManager* big = BigUpgradesManager::InstanceOrNull(); big != nullptr && bigUpgradeToken_ != 0)
    big->UpgradeBoughtAction.Unsubscribe(bigUpgradeToken_);
}

}  // namespace garrison
