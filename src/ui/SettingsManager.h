#pragma once
// The settings pop-up (sound and haptic switches, the number notation, the
// interface's size, the contact page), the background music, and the
// settings in the preference store, each under its own key. The music is
// the AudioSource on this component's own object. Sound effects go through
// PlayEffect, under the same sound setting as the music; the lower layers
// reach it as their GameSounds.
//
// The pop-up's buttons other than the switches are one table in the
// source (kRowButtons): each row's button by name, what a press does and
// the value it shows.

#include <array>
#include <string>

#include "economy/NumberNotation.h"
#include "platform/Component.h"
#include "platform/GameSounds.h"
#include "platform/Notification.h"
#include "platform/SceneSingleton.h"
#include "ui/ModalPopUp.h"
// Complete, for the field list the scene loader walks.
#include "platform/ui/OnOffSwitch.h"
#include "ui/SaveTransferRows.h"

namespace garrison {

class AudioSource;

class SettingsManager : public ComponentT<SettingsManager>,
                        public SceneSingleton<SettingsManager>,
                        public GameSounds {
 public:
  static constexpr const char* kClassName = "SettingsManager";

  using SceneSingleton<SettingsManager>::Instance;
  using SceneSingleton<SettingsManager>::InstanceOrNull;

  // --- scene ---------------------------------------------------------------
  ModalPopUp popUp;  // its root is "settingPopUp"
  OnOffSwitch* soundSwitch = nullptr;
  OnOffSwitch* hapticSwitch = nullptr;
  std::string contactPageAddress;  // the maker's contact page
  std::string effectsFolder = "Sounds";

  template <class V>
  void Fields(V& v) {
    popUp.Fields(v, "settingPopUp");
    v("soundSwitch", soundSwitch);
    v("hapticSwitch", hapticSwitch);
    v("contactPageAddress", contactPageAddress);
    v("effectsFolder", effectsFolder);
  }

  // --- state ---------------------------------------------------------------
  AudioSource* audioData = nullptr;
  bool IsSoundsOn = true;
  bool IsHapticOn = true;
  const std::string _isSoundOnKey = "kIsSoundOn";
  const std::string _isHapticOnKey = "kIsHapticOn";
  NumberNotation numberNotation = NumberNotation::Suffixes;  // "NumberNotation"
  int uiScalePercent = 100;                                  // "UiScale"; set at creation

  SettingsManager() = default;
  SettingsManager(const SettingsManager& other);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  void InitializeFields();
  void OnSettings();
  void onClosePopUp();
  void OnSound();
  void OnSupport();
  // Steps to the next notation, or the next interface size, and stores it.
  void OnNotation();
  void OnUiScale();
  std::string NotationText() const;
  // The chosen size, and the size shown where the window cannot take it:
  // "150 % (fits 120 %)".
  std::string UiScaleText() const;
  void PauseMusic() override;
  void ContinueMusic() override;

  // Plays a short effect when the sound is on; nothing without a settings
  // manager in the scene. The same effect is not started again within
  // kEffectGap, so a held buy button does not rattle.
  static void PlayEffect(SoundEffect effect);
  static constexpr double kEffectGap = 0.15;  // unscaled seconds

  SaveTransferRows saveRows;  // "Copy save" and "Paste save"

 protected:
  void PlayEffectNow(SoundEffect effect) override { PlayEffect(effect); }

 private:
  bool isInstance_ = false;
  Notification::Token bigUpgradeToken_ = 0;
  std::array<double, 5> effectPlayedAt_{-1.0e9, -1.0e9, -1.0e9, -1.0e9, -1.0e9};  // unscaled seconds
  void Store() const;
  void WireRowButtons();
  void ShowRowValues();
  // The size the pop-ups are shown at, in percent; 0 off any canvas.
  int ShownScale() const;
  int shownScale_ = 0;
};

}  // namespace garrison
