/*
 * Holds the player-facing texts and shared colours in constant tables and looks them up by enum
 * value or area index. Lookups go through one bounds-checked helper that returns a pointer to the
 * entry or null, and each public function turns null into its own fallback. No state is changed
 * here, so the functions can be called in any order.
 */
#include "economy/Customization.h"

#include <cstddef>

namespace garrison {
namespace {

constexpr const char* kBoostFallback = "Double Efficiency";
constexpr const char* kUpgradeFallback = "Upgrade title";

struct BoostTexts {
  const char* thumbnail;
  int red, green, blue;
  const char* title;
  const char* explanation;
  const char* withoutVideo;  // what happens where no advertisement plays
};

// Rows are found by position, so their order must follow BoostType. A missing row would still
// compile, filled with null pointers that the std::string results cannot be built from.
constexpr std::array<BoostTexts, 6> kBoosts = {{
    {"0OfflineEarning", 255, 121, 167, "Offline Earnings",
     "Watch an ad once every 24h to increase your offline earnings!",
     "Once every 24h, increase your offline earnings!"},
    {"1MoneyBox", 97, 255, 194, "Bonus Package", "Receive bonus package. Watch video to get money!",
     "Receive bonus package. Get money!"},
    {"2InstaEntry", 255, 152, 121, "Free Pass", "Free Pass for new soldiers for 30 seconds",
     "Free Pass for new soldiers for 30 seconds"},
    {"3MorePeople", 201, 230, 255, "30 soldiers", "Watch video to invite 30 new soldiers",
     "Invite 30 new soldiers"},
    {"4DoubleTraining", 146, 255, 170, "Double Efficiency", "Soldiers will combat faster for 2 minutes",
     "Soldiers will combat faster for 2 minutes"},
    {"5Investment", 255, 221, 73, "Investment", "Watch a video to get money from investors!",
     "Get money from investors!"},
}};

// The position is the area's index from 0, so moving a line moves the text to another area.
constexpr std::array<const char*, 16> kScenarioDescriptions = {
    "The strategically valuable area with tons of resources",
    "Non-operational old fuel pump",
    "Last area before entering the city",
    "The closest villa to the landing strip",
    "Crucial central city area",
    "The small living area",
    "The most vital central area to control",
    "Big mountains living area",
    "Important area near the mosque",
    "Highly protected city area",
    "The biggest living area in the city",
    "Regular city block",
    "Important living area",
    "The biggest villa in the city",
    "Another living area",
    "The last one city block",
};

struct UpgradeTexts {
  const char* title;
  const char* subtitle;
};

// In the order of BigUpgradeType. The texts state the step per level that BigUpgradeFactors
// describes, 5 percent or one seat, so a change to either must be made in both.
constexpr std::array<UpgradeTexts, 9> kUpgrades = {{
    {"Combat Value", "Increase combat value by +5%"},
    {"Combat Speed", "Increase combat speed by +5%"},
    {"Walking Speed", "Increase walking speed by +5%"},
    {"Bonus Airplane Rate", "Increase airplane rate by +5%"},
    {"Check-in Speed", "Increase check-in speed by +5%"},
    {"Retirement Bonus", "Increase retirement bonus by +5%"},
    {"Investor Bonus", "Increase investor bonus value by +5%"},
    {"Bonus Airplane Seats", "Increase airplane seats by +1"},
    {"Bonus Package Value", "Increase bonus package value by +5%"},
}};

// The entry at `index`, or nothing when the index is outside the table.
template <class T, std::size_t N>
const T* Entry(const std::array<T, N>& table, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) return nullptr;
  // The tables live as long as the program, so the pointer stays valid after the call.
  return &table[static_cast<std::size_t>(index)];
}

// The enum is looked up by its number, so Count, which is 6, falls just outside the table and
// gives null, as does any stray number cast to the type.
const BoostTexts* Boost(BoostType type) {
  return Entry(kBoosts, static_cast<int>(type));
}
const UpgradeTexts* Upgrade(BigUpgradeType type) {
  return Entry(kUpgrades, static_cast<int>(type));
}

}  // namespace

// Colour channels run from 0 to 1, with alpha last. This one has a low alpha as well as a dark
// grey, so what lies behind the button shows through.
const Color Customization::inactiveBtnColor{0.18f, 0.18f, 0.18f, 0.18f};
const Color Customization::bottomActiveColor{0.31f, 0.31f, 0.9f, 1.0f};
const Color Customization::disabledArrowColor{0.56f, 0.56f, 0.56f, 1.0f};
const Color Customization::selectedModeColor{0.945f, 0.769f, 0.059f, 1.0f};
const Color Customization::unselectedModeColor{0.62f, 0.64f, 0.66f, 1.0f};
const Color Customization::unlockedScenarioTextColor{0.38f, 0.38f, 0.38f, 1.0f};

std::string Customization::GetThumbnailFor(BoostType type) {
  const BoostTexts* boost = Boost(type);
  // The fallback is the atlas's own path and not a sprite name, so a caller can tell it from a
  // table entry.
  return boost != nullptr ? boost->thumbnail : "Images/SpriteAtlas";
}

Color Customization::GetColorFor(BoostType type) {
  const BoostTexts* boost = Boost(type);
  if (boost == nullptr) return Color{};
  // The table keeps channels as 0 to 255. Dividing by a float matters, since 121 / 255 in integers
  // would be 0 instead of about 0.47.
  return Color{boost->red / 255.0f, boost->green / 255.0f, boost->blue / 255.0f, 1.0f};
}

std::string Customization::TitleFor(BoostType type) {
  const BoostTexts* boost = Boost(type);
  // The fallback is also the real title of TrainingDouble, so this text alone does not show that a
  // lookup failed.
  return boost != nullptr ? boost->title : kBoostFallback;
}

std::string Customization::ExplanationTitleFor(BoostType type) {
  const BoostTexts* boost = Boost(type);
  return boost != nullptr ? boost->explanation : kBoostFallback;
}

// With videos on, it gives the same text as the overload above. Free Pass and Double Efficiency
// read the same either way, as their texts mention no video.
std::string Customization::ExplanationTitleFor(BoostType type, bool videoAds) {
  if (videoAds) return ExplanationTitleFor(type);
  const BoostTexts* boost = Boost(type);
  return boost != nullptr ? boost->withoutVideo : kBoostFallback;
}

std::string Customization::DescriptionForScenario(int index) {
  // The table holds plain pointers, so Entry returns a pointer to a pointer: null means no such
  // area, and otherwise one more step reaches the text. Index 15 is the last that has one.
  const char* const* description = Entry(kScenarioDescriptions, index);
  return description != nullptr ? *description : kBoostFallback;
}

std::string Customization::UpgradeTitleFor(BigUpgradeType type) {
  const UpgradeTexts* upgrade = Upgrade(type);
  return upgrade != nullptr ? upgrade->title : kUpgradeFallback;
}

std::string Customization::UpgradeSubTitleFor(BigUpgradeType type) {
  const UpgradeTexts* upgrade = Upgrade(type);
  // The subtitle shares its fallback with the title, so an unknown type shows the same words in
  // both places.
  return upgrade != nullptr ? upgrade->subtitle : kUpgradeFallback;
}

}  // namespace garrison
