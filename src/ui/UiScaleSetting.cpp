/*
 * Turns a stored percentage, or one derived from the screen's density, into the interface's scale
 * factor, and steps it through a fixed range.
 */
#include "ui/UiScaleSetting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/SavedValue.h"
#include "platform/Prefs.h"
#include "platform/ui/Screen.h"

namespace garrison {

int UiScaleSetting::Default() {
  const float dpi = Screen::dpi > 0.0f ? Screen::dpi : kBaseDpi;
  // At 144 dpi this is 1.5 * 100 / 25 = 6 steps, so 150 %.
  const int steps = static_cast<int>(std::lround(dpi / kBaseDpi * 100.0f / kStep));
  return std::clamp(steps * kStep, kLeast, kMost);
}

int UiScaleSetting::Load() {
  const int fallback = Default();
  const int stored = SavedValue::GetInt(kKey, fallback);
  if (stored >= kLeast && stored <= kMost) return stored;
  const int mended = std::clamp(stored, kLeast, kMost);
  SavedValue::MendInt(kKey,
                      std::to_string(stored) + " % is outside " + std::to_string(kLeast) + ".." +
                          std::to_string(kMost) + " %",
                      mended);
  return mended;
}

void UiScaleSetting::Save(int percent) {
  PlayerPrefs::SetInt(kKey, percent);
}

int UiScaleSetting::Next(int percent) {
  // The division first drops a value between steps to the step below: 110 gives 125, while 200
  // gives 225 and wraps to 75.
  const int next = (percent / kStep + 1) * kStep;
  return next > kMost ? kLeast : next;
}

void UiScaleSetting::Apply(int percent) {
  Screen::uiScale = static_cast<float>(std::clamp(percent, kLeast, kMost)) / 100.0f;
}

}  // namespace garrison
