#pragma once
// Player-facing texts of the areas, boosts and big upgrades, the colours
// several pop-ups share, and the boosts' reset times. A lookup outside its
// range (negative included) gives a fixed fallback text.

#include <array>
#include <string>

#include "economy/BigUpgradeType.h"
#include "economy/BoostType.h"
#include "platform/Math.h"

namespace garrison {

class Customization {
 public:
  static const Color inactiveBtnColor;   // buttons that cannot be used
  static const Color bottomActiveColor;  // paging arrows that can move
  // Paging arrows that cannot move, and the buying-mode switch: light
  // enough on the dark pop-up panel to read (3:1 at least), the selected
  // mode in gold.
  static const Color disabledArrowColor;
  static const Color selectedModeColor;
  static const Color unselectedModeColor;
  static const Color unlockedScenarioTextColor;     // titles of opened areas
  static constexpr float successRestTime = 150.0f;  // seconds before the next offer after a boost was taken
  static constexpr float closedRestTime = 120.0f;   // seconds before the next offer after one was closed
  // Seconds until each boost is offered, by BoostType. The boosts run their
  // countdowns in this very array, which outlives scenes; a new game session
  // starts it again from the first delays (ResetBoostTimers).
  static constexpr std::array<float, 6> kFirstBoostDelays = {0.0f, 45.0f, 30.0f, 40.0f, 50.0f, 25.0f};
  static inline std::array<float, 6> boostResetTimers = kFirstBoostDelays;
  static void ResetBoostTimers() { boostResetTimers = kFirstBoostDelays; }

  // Sprite name in "Images/SpriteAtlas"; "Images/SpriteAtlas" itself outside the range.
  static std::string GetThumbnailFor(BoostType type);
  static Color GetColorFor(BoostType type);  // white outside the range
  static std::string TitleFor(BoostType type);
  static std::string ExplanationTitleFor(BoostType type);
  // Without `videoAds` (a build with no ad service) the offer says what
  // taking it does, with no video promised.
  static std::string ExplanationTitleFor(BoostType type, bool videoAds);
  static std::string DescriptionForScenario(int index);
  static std::string UpgradeTitleFor(BigUpgradeType type);
  static std::string UpgradeSubTitleFor(BigUpgradeType type);
};

}  // namespace garrison
