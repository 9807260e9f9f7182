/*
 * Sells permanent upgrades for gems, stores their levels and turns a level into the bonus other
 * systems ask for. Awake loads the levels, and Start copies one cell for each upgrade and ties its
 * button to OnUpgrade. A purchase takes the gems, raises the level, redraws the cells and then
 * raises UpgradeBoughtAction. Drawing is split in two: ResetUpgradeCells writes what depends on
 * the levels, and UpdateUI tints the buttons by what the wallet can pay. The levels array is the
 * shared state behind all of this and must stay within 0 to kMaxLevel, because it indexes the
 * price table.
 */
#include "progression/BigUpgradesManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "economy/Customization.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/SlideUpPopUp.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/TableCells.h"
#include "platform/ui/Text.h"

namespace garrison {
namespace {

constexpr const char* kSpriteSheet = "Images/SpriteAtlas2";

// Gives nullptr for a missing cell, a missing descendant or a missing component alike, so callers
// test the result once and skip a part the layout lacks.
template <class T>
T* Part(GameObject* cell, std::string_view name) {
  if (cell == nullptr) return nullptr;
  Transform* found = cell->transform()->FindDescendant(name);
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

GameObject* PartObject(GameObject* cell, std::string_view name) {
  if (cell == nullptr) return nullptr;
  Transform* found = cell->transform()->FindDescendant(name);
  return found != nullptr ? found->gameObject() : nullptr;
}

}  // namespace

// The column is the level already held: the first upgrade costs 15 to go from level 0 to 1 and 500
// to go from 19 to 20. Level 20 has no column, so each reader must check for the highest level
// before indexing.
const std::array<std::array<int, BigUpgradesManager::kMaxLevel>, BigUpgradesManager::kUpgradeCount>
    BigUpgradesManager::prices{{
        {15, 20, 25, 30, 40, 45, 50, 55, 65, 70, 80, 90, 100, 110, 120, 130, 150, 200, 250, 500},
        {15, 22, 28, 34, 44, 58, 64, 75, 90, 105, 120, 145, 190, 240, 260, 300, 350, 450, 500, 650},
        {12, 14, 16, 18, 20, 22, 24, 28, 30, 35, 40, 44, 48, 54, 58, 65, 70, 74, 150, 200},
        {20, 30, 50, 65, 80, 90, 100, 120, 140, 160, 180, 210, 230, 250, 270, 280, 300, 380, 550, 800},
        {14, 20, 24, 28, 32, 38, 44, 60, 70, 85, 100, 150, 200, 260, 320, 360, 410, 550, 650, 800},
        {2, 4, 6, 8, 12, 16, 18, 20, 25, 28, 30, 32, 34, 40, 42, 48, 52, 60, 70, 200},
        {2, 4, 6, 8, 12, 16, 18, 20, 25, 28, 30, 32, 34, 40, 42, 48, 52, 60, 70, 200},
        {6, 8, 12, 20, 24, 26, 38, 48, 60, 80, 100, 120, 170, 210, 230, 275, 400, 600, 800, 1000},
        {6, 8, 12, 14, 16, 18, 20, 24, 28, 32, 34, 38, 44, 48, 52, 60, 70, 80, 160, 200},
    }};

// The gems token is left at 0 in a copy. Carrying it over would let the copy's OnDestroy end the
// original's subscription.
BigUpgradesManager::BigUpgradesManager(const BigUpgradesManager& other)
    : ComponentT(other),
      SceneSingleton<BigUpgradesManager>(other),
      BigUpgradeFactors(other),
      levels(other.levels),
      bigUpgradesPopUp(other.bigUpgradesPopUp),
      showUpCurve(other.showUpCurve),
      animationSpeed(other.animationSpeed) {}

void BigUpgradesManager::Awake() {
  // A refused second instance neither loads nor answers for the upgrade factors. Start and the two
  // application events repeat the check, so its zero levels are not stored over the real ones from
  // there.
  if (!SceneSingleton<BigUpgradesManager>::RegisterInstance(this)) {
    Log::Warning("A second BigUpgradesManager is ignored");
    return;
  }
  BigUpgradeFactors::RegisterInstance(this);
  Load();
}

void BigUpgradesManager::Start() {
  if (InstanceOrNull() != this || bigUpgradesPopUp == nullptr) return;
  bigUpgradesPopUp->SetActive(true);
  if (Button* close = Part<Button>(bigUpgradesPopUp, "CloseButton"))
    close->onClick.Subscribe([this] { onClosePopUp(); });
  MakeCells();
  SlideUpPopUp::PlaceHidden(bigUpgradesPopUp);
  // Only the level texts and prices follow this event. The button tint comes from UpdateUI, which
  // is passed to the slide step in Update.
  if (MoneyManager* wallet = MoneyManager::Instance())
    gemsToken_ = wallet->GemsChangedAction.Subscribe([this] { ResetUpgradeCells(); });
  ResetUpgradeCells();
  UpdateUI();
}

void BigUpgradesManager::MakeCells() {
  GameObject* cellTemplate = PartObject(bigUpgradesPopUp, "TableCellPanel");
  // With no template the cell slots stay null. Both drawing methods skip null cells, and buying
  // through OnUpgrade still works.
  if (cellTemplate == nullptr) {
    Log::Error("BigUpgradesManager: the pop-up has no \"TableCellPanel\"; no cells are made");
    return;
  }
  const SpriteAtlas* sheet = SpriteAtlas::Load(kSpriteSheet);
  for (int i = 0; i < kUpgradeCount; ++i) {
    GameObject* cell = TableCells::Copy(cellTemplate, i, 3, "BigUpgradeCell" + std::to_string(i));
    upgradesCells[static_cast<std::size_t>(i)] = cell;
    const auto type = static_cast<BigUpgradeType>(i);
    if (Text* title = Part<Text>(cell, "Title")) title->text = Customization::UpgradeTitleFor(type);
    if (Text* subtitle = Part<Text>(cell, "Subtitle"))
      subtitle->text = Customization::UpgradeSubTitleFor(type);
    Image* picture = Part<Image>(cell, "UpgradeImage");
    // Sprites are matched by their position in the sheet, so their order there has to follow
    // BigUpgradeType. A sheet that is too short leaves the template's picture in the later cells.
    if (picture != nullptr && sheet != nullptr && static_cast<std::size_t>(i) < sheet->sprites().size())
      picture->sprite = sheet->sprites()[static_cast<std::size_t>(i)].name;
    // The index is captured by value, as the loop variable is gone by the time the button is
    // tapped.
    if (Button* buy = Part<Button>(cell, "ActionButton")) buy->onClick.Subscribe([this, i] { OnUpgrade(i); });
  }
  cellTemplate->SetActive(false);
}

void BigUpgradesManager::Update() {
  if (bigUpgradesPopUp == nullptr) return;
  _animationTimePosition += Time::deltaTime;
  SlideUpPopUp::Step(bigUpgradesPopUp, _animationTimePosition, isShowingUpPopUp, isFinished, showUpCurve,
                     animationSpeed, {true, [this] { UpdateUI(); }});
}

void BigUpgradesManager::OnDestroy() {
  // The stack knows the pop-up by the address of this flag, which stops being valid with the
  // object.
  if (PopUpStack* stack = PopUpStack::InstanceOrNull()) stack->Remove(&isShowingUpPopUp);
  MoneyManager* wallet = MoneyManager::InstanceOrNull();
  // Token 0 stands for no subscription, as when Start returned early or found no wallet.
  if (gemsToken_ != 0 && wallet != nullptr) wallet->GemsChangedAction.Unsubscribe(gemsToken_);
  gemsToken_ = 0;
}

void BigUpgradesManager::OnClick() {
  // Levels and tints are brought up to date before the slide begins, so the pop-up does not come
  // up with old prices.
  ResetUpgradeCells();
  UpdateUI();
  SlideUpPopUp::Open(bigUpgradesPopUp, _animationTimePosition, isShowingUpPopUp, [this] { onClosePopUp(); });
}

void BigUpgradesManager::onClosePopUp() {
  SlideUpPopUp::Close(_animationTimePosition, isShowingUpPopUp);
}

void BigUpgradesManager::ResetUpgradeCells() {
  for (int i = 0; i < kUpgradeCount; ++i) {
    GameObject* cell = upgradesCells[static_cast<std::size_t>(i)];
    if (cell == nullptr) continue;
    const int level = levels[static_cast<std::size_t>(i)];
    // Level 7 fills the bar to 7 / 20 = 0.35.
    if (Slider* bar = Part<Slider>(cell, "Slider"))
      bar->SetValue(static_cast<float>(level) / static_cast<float>(kMaxLevel));
    if (Text* effect = Part<Text>(cell, "UpgradeLevel")) {
      // Level 7 reads "+7" for bus seats and "+35%" for the rest. GetMultiplierFor holds the same
      // rule, and the two must change together or the cell would promise another effect than the
      // one given.
      const bool seats = static_cast<BigUpgradeType>(i) == BigUpgradeType::BusSeats;
      effect->text = '+';
      effect->text += std::to_string(seats ? level : 5 * level);
      if (!seats) effect->text += '%';
    }
    if (GameObject* buy = PartObject(cell, "ActionButton")) buy->SetActive(level != kMaxLevel);
    // At the highest level the button is hidden and the price text is left as it was, because the
    // table has no entry to show.
    if (level < kMaxLevel) {
      if (Text* price = Part<Text>(cell, "UpgradePrice"))
        price->text = std::to_string(prices[static_cast<std::size_t>(i)][static_cast<std::size_t>(level)]);
    }
  }
}

void BigUpgradesManager::UpdateUI() {
  const MoneyManager* wallet = MoneyManager::InstanceOrNull();
  if (wallet == nullptr) return;
  for (int i = 0; i < kUpgradeCount; ++i) {
    const int level = levels[static_cast<std::size_t>(i)];
    if (level >= kMaxLevel) continue;
    Image* buy = Part<Image>(upgradesCells[static_cast<std::size_t>(i)], "ActionButton");
    if (buy == nullptr) continue;
    const int price = prices[static_cast<std::size_t>(i)][static_cast<std::size_t>(level)];
    // A price equal to the gems held counts as affordable, the same limit OnUpgrade uses.
    buy->color = wallet->gems < price ? Customization::inactiveBtnColor : Color{};
  }
}

// The cells only offer levels below 20; a call from elsewhere (a script, a
// stale button) is checked here as well.
void BigUpgradesManager::OnUpgrade(int i) {
  if (i < 0 || i >= kUpgradeCount) {
    Log::Error("BigUpgradesManager: no big upgrade " + std::to_string(i));
    return;
  }
  // A reference, so the increment below changes the stored level itself.
  int& level = levels[static_cast<std::size_t>(i)];
  if (level >= kMaxLevel) {
    Log::Error("BigUpgradesManager: big upgrade " + std::to_string(i) + " is at its highest level");
    return;
  }
  MoneyManager* wallet = MoneyManager::Instance();
  if (wallet == nullptr) return;
  const int price = prices[static_cast<std::size_t>(i)][static_cast<std::size_t>(level)];
  if (wallet->gems < price) {
    Log::Debug("Not enough money");
    return;
  }
  // The wallet has the last word: if it refuses, the level stays as it was and no one is notified.
  if (!wallet->SpendGems(price)) return;
  ++level;
  // The redraw follows the increment, so the cell shows the new level and the price after it.
  ResetUpgradeCells();
  UpdateUI();
  UpgradeBoughtAction.Raise();
}

void BigUpgradesManager::OnApplicationPause(bool /*paused*/) {
  // The argument is ignored, so levels are stored on resuming as well as on pausing.
  if (InstanceOrNull() == this) Save();
}

void BigUpgradesManager::OnApplicationQuit() {
  if (InstanceOrNull() == this) Save();
}

int BigUpgradesManager::GetMultiplierFor(BigUpgradeType upgradeType) const {
  const int index = static_cast<int>(upgradeType);
  if (index < 0 || index >= kUpgradeCount) {
    Log::Error("BigUpgradesManager: no big upgrade " + std::to_string(index));
    // An unknown upgrade counts as no bonus.
    return 0;
  }
  const int level = levels[static_cast<std::size_t>(index)];
  // Level 4 gives 20, meaning percent, or 4 whole seats for BusSeats. Callers have to treat the
  // two units differently.
  return upgradeType == BigUpgradeType::BusSeats ? level : 5 * level;
}

// The array is the player's gem purchases: a damaged one keeps every level
// it still holds rather than starting over.
void BigUpgradesManager::Load() {
  // Zeroing first covers both a store without the key and a stored array that is too short.
  levels.fill(0);
  if (!PlayerPrefs::HasKey(kLevelsKey)) return;
  const std::vector<std::int32_t> stored = PlayerPrefs::GetIntArray(kLevelsKey);
  if (stored.size() != levels.size()) {
    Log::Error(std::string(kLevelsKey) + " holds " + std::to_string(stored.size()) + " levels instead of " +
               std::to_string(levels.size()) +
               "; the missing ones start at 0 and the extra ones are dropped");
  }
  // With 7 stored levels, upgrades 0 to 6 keep theirs and the others stay at 0.
  const std::size_t kept = std::min(stored.size(), levels.size());
  for (std::size_t i = 0; i < kept; ++i) {
    // A stored 25 becomes 20 and a stored -3 becomes 0. A negative level would otherwise pass the
    // checks against kMaxLevel and index before the start of a price row.
    const int clamped = std::clamp<int>(stored[i], 0, kMaxLevel);
    if (clamped != stored[i]) {
      Log::Error(std::string(kLevelsKey) + "[" + std::to_string(i) + "] holds level " +
                 std::to_string(stored[i]) + ", outside 0.." + std::to_string(kMaxLevel) + "; using " +
                 std::to_string(clamped));
    }
    levels[i] = clamped;
  }
}

void BigUpgradesManager::Save() {
  if (GameItemsDataManager::SavingStopped()) return;
  PlayerPrefs::SetIntArray(kLevelsKey, std::vector<std::int32_t>(levels.begin(), levels.end()));
}

}  // namespace garrison
