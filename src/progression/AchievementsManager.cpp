/*
 * Keeps the achievement slots filled, pays out finished ones and runs the pop-up that shows them.
 * The saved state is one count of collected rungs per chain; goals, texts, rewards and progress
 * are worked out from it and the catalogue. Start loads the counts, picks the first offers and
 * builds the cells, after which UpdateUI refreshes and redraws whenever the money changes. A tap
 * goes through Collect, which changes the counts and the slot at once, and then SwapCell, which
 * animates the cell and redraws it while it is away.
 */
#include "progression/AchievementsManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "economy/UpgradesManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SlideUpPopUp.h"
#include "platform/ui/TableCells.h"
#include "platform/ui/TimedMoves.h"

namespace garrison {
namespace {

// Only converts, without a check: a negative index would become a huge one, so callers test the
// range first.
std::size_t At(int index) {
  return static_cast<std::size_t>(index);
}

// The type's number is part of the save key, so renumbering UpgradeType would hand one kind's
// saved counts to another.
std::string KeyFor(int type) {
  return AchievementsManager::kLevelsKey + std::to_string(type);
}

// Dearer than any price the game reaches: a kind whose goals all cost
// nothing sorts after every other.
MoneyUnit Sentinel() {
  return MoneyUnit::Init(1.0, 100000);
}

bool ValidType(int type) {
  return type >= 0 && type < AchievementChains::kTypeCount;
}

}  // namespace

// --- start and saving --------------------------------------------------------------------

void AchievementsManager::Awake() {
  // A second instance is not removed; Start and the two save hooks return early for it.
  if (!SceneSingleton<AchievementsManager>::RegisterInstance(this))
    Log::Warning("A second AchievementsManager is ignored");
  SavedAchievements::RegisterInstance(this);
}

void AchievementsManager::Start() {
  if (InstanceOrNull() != this) return;
  // The order matters: LoadLevels caps counts by the ladder lengths, OfferInitial reads the
  // counts, and UpdateUI draws into the cells that BuildPopUp finds.
  goals = AchievementChains::goals;
  LoadLevels();
  OfferInitial();
  BuildPopUp();
  wiring_.wallet = MoneyManager::Instance();
  if (wiring_.wallet != nullptr)
    wiring_.moneyToken = wiring_.wallet->MoneyChangedAction.Subscribe([this] { UpdateUI(); });
  UpdateUI();
}

void AchievementsManager::OnApplicationPause(bool /*paused*/) {
  if (InstanceOrNull() == this) Save();
}

void AchievementsManager::OnApplicationQuit() {
  if (InstanceOrNull() == this) Save();
}

// A stored array keeps its length, so what an older or damaged save holds
// past the base's chains is written back untouched. Chains past its end
// read as nothing collected.
void AchievementsManager::LoadLevels() {
  for (int type = 0; type < kTypeCount; ++type) {
    const std::string key = KeyFor(type);
    const int chains = AchievementChains::ChainCount(type);
    const int rungs = static_cast<int>(goals[At(type)].size());
    std::vector<int>& collected = levels[At(type)];
    // With no saved array, these zeros stand: every chain begins at its first rung.
    collected.assign(At(chains), 0);
    if (!PlayerPrefs::HasKey(key)) continue;
    const std::vector<std::int32_t> stored = PlayerPrefs::GetIntArray(key);
    collected.assign(stored.begin(), stored.end());
    if (static_cast<int>(stored.size()) != chains) {
      Log::Error(key + " holds " + std::to_string(stored.size()) + " chains instead of " +
                 std::to_string(chains) + "; chains past its end start with no rung collected");
    }
    // A count doubles as an index into the ladder, so it must lie between 0 and the number of
    // rungs. Equality is legal and means the chain is complete: with 9 rungs, 9 stays and 12
    // becomes 9.
    for (std::size_t i = 0; i < collected.size(); ++i) {
      int& count = collected[i];
      if (count < 0) {
        Log::Error(key + "[" + std::to_string(i) + "] holds " + std::to_string(count) +
                   " collected rungs; read as 0");
        count = 0;
      } else if (count > rungs) {
        Log::Error(key + "[" + std::to_string(i) + "] holds " + std::to_string(count) +
                   " collected rungs of " + std::to_string(rungs) + "; read as the chain complete");
        count = rungs;
      }
    }
  }
  levelsLoaded_ = true;
}

void AchievementsManager::Save() {
  // Before the load, the counts in memory are not the player's, and saving them would overwrite
  // the stored progress.
  if (!levelsLoaded_ || GameItemsDataManager::SavingStopped()) return;
  for (int type = 0; type < kTypeCount; ++type) {
    const std::vector<int>& collected = levels[At(type)];
    PlayerPrefs::SetIntArray(KeyFor(type), std::vector<std::int32_t>(collected.begin(), collected.end()));
  }
}

// --- choosing -------------------------------------------------------------------------------

int AchievementsManager::CollectedRungs(int type, int dataIndex) const {
  // A bad type or an index past the stored array reads as 0 rather than failing, which is how
  // chains missing from a shorter save begin at the first rung.
  if (!ValidType(type)) return 0;
  const std::vector<int>& collected = levels[At(type)];
  if (dataIndex < 0 || At(dataIndex) >= collected.size()) return 0;
  return collected[At(dataIndex)];
}

bool AchievementsManager::IsExhausted(int type, int dataIndex) const {
  // The type must be valid here: CollectedRungs tolerates a bad one, but the ladder lookup does
  // not. Both callers check it first.
  return CollectedRungs(type, dataIndex) >= static_cast<int>(goals[At(type)].size());
}

// The argument is the count before this reward is collected. Zero needs its own test because 0 % 4
// is 0 and would pay 10. Four is tested before three, so 12 pays 10; counts 0 to 8 pay 2, 2, 2, 5,
// 10, 2, 5, 2, 10.
int AchievementsManager::GemsFor(int collectedRungs) {
  if (collectedRungs == 0) return 2;
  if (collectedRungs % 4 == 0) return 10;
  if (collectedRungs % 3 == 0) return 5;
  return 2;
}

int AchievementsManager::CandidateCount(int type) const {
  const int chains = AchievementChains::ChainCount(type);
  switch (static_cast<UpgradeType>(type)) {
    case UpgradeType::TrainingValue:
    case UpgradeType::TrainingSpeed:
    case UpgradeType::TrainingCapacity:
    case UpgradeType::TrainingQueue: {
      const GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
      const int opened = catalogue != nullptr ? catalogue->numberOfOpenedScenarios : 1;
      // The next unopened area may be offered too: with 5 areas and 2 opened this gives 3. Without
      // a catalogue, one area counts as opened.
      const int withNext = opened + 1 < chains ? opened + 1 : opened;
      return std::clamp(withNext, 0, chains);
    }
    default:
      return chains;
  }
}

// Picks the one chain that stands for this kind and the cost it is ranked by. When every candidate
// chain is complete, the result stays unavailable and its index must not be used.
MinimumAchievement AchievementsManager::GetMimimumIndexFor(int type) const {
  MinimumAchievement result;
  result.type = type;
  result.cost = Sentinel();
  result.available = false;
  if (!ValidType(type)) {
    Log::Error("AchievementsManager: no achievement type " + std::to_string(type));
    return result;
  }
  const int n = CandidateCount(type);
  const std::vector<int>& ladder = goals[At(type)];
  if (static_cast<UpgradeType>(type) == UpgradeType::TrainingValue) {
    // The fewest rungs collected wins, the lowest index on ties; the last
    // candidate (the area not yet opened) needs a lead of two.
    int best = 0;
    for (int i = 0; i < n; ++i) {
      if (IsExhausted(type, i)) continue;
      const int count = CollectedRungs(type, i);
      // With counts 3, 2, 1 the last candidate loses, since 1 is not at most 2 - 2, and index 1 is
      // chosen; with 3, 2, 0 it wins. If all earlier chains are complete, it is taken without any
      // lead.
      const bool wins = !result.available || (i == n - 1 ? count <= best - 2 : best > count);
      if (!wins) continue;
      best = count;
      result.index = i;
      result.available = true;
    }
    // This kind is ranked by its rung count instead of a price: 2 collected rungs compete as a
    // cost of 2 against the real prices of other kinds.
    if (result.available) result.cost = MoneyUnit::Init(static_cast<double>(best), 0);
    return result;
  }
  for (int i = 0; i < n; ++i) {
    if (IsExhausted(type, i)) continue;
    if (!result.available) result.index = i;  // a chain to offer even if every price is 0
    result.available = true;
    // Counts 0 and 1 are both priced by the second goal; from there on the count points at the
    // next goal. Complete chains were skipped and each ladder has at least two goals, so the index
    // stays in range. The price doubles with each index: chain 3 costs 8 times its base value.
    const int rung = std::max(1, CollectedRungs(type, i));
    const MoneyUnit cost =
        UpgradesManager::GetValueFor(static_cast<UpgradeType>(type), ladder[At(rung)]) * std::ldexp(1.0, i);
    // A zero price does not compete. If all are zero, the kind keeps the sentinel cost and the
    // first incomplete chain found above.
    if (cost.value == 0.0) continue;
    if (result.cost > cost) {
      result.cost = cost;
      result.index = i;
    }
  }
  return result;
}

std::vector<MinimumAchievement> AchievementsManager::SortedCandidates() const {
  std::vector<MinimumAchievement> candidates;
  for (int type = 0; type < kTypeCount; ++type) {
    MinimumAchievement candidate = GetMimimumIndexFor(type);
    if (candidate.available) candidates.push_back(std::move(candidate));
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const MinimumAchievement& a, const MinimumAchievement& b) {
              const auto order = MoneyUnit::Compare(a.cost, b.cost);
              // Equal costs put the higher type first. As each kind appears at most once, this
              // leaves no ties, and the result does not depend on how std::sort treats equals.
              return order < 0 || (order == 0 && a.type > b.type);
            });
  return candidates;
}

void AchievementsManager::Empty(Achievement& ach) const {
  ach = Achievement{};
  ach.title = "All done";
}

// Fills the slot from the chain's current count and stat, or empties it when the chain is unknown
// or complete. Note that dataIndex comes before type here, the reverse of the other methods;
// swapped arguments would still compile.
void AchievementsManager::UpdateAchievement(Achievement& ach, int dataIndex, int type) const {
  // ValidType has to come first: the short circuit keeps IsExhausted from indexing the ladders
  // with a bad type.
  if (!ValidType(type) || dataIndex < 0 || dataIndex >= AchievementChains::ChainCount(type) ||
      IsExhausted(type, dataIndex)) {
    Empty(ach);
    return;
  }
  const int collected = CollectedRungs(type, dataIndex);
  const GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
  ach.type = type;
  ach.dataIndex = dataIndex;
  ach.finalValue = goals[At(type)][At(collected)];
  ach.currentValue = catalogue != nullptr ? AchievementChains::Progress(*catalogue, type, dataIndex) : 0;
  ach.title = AchievementChains::Title(type, dataIndex);
  ach.subtitle = AchievementChains::Subtitle(type, dataIndex, ach.finalValue);
  ach.gems = GemsFor(collected);
}

void AchievementsManager::OfferInitial() {
  // There is one candidate per kind, so the slots start out with different kinds; with fewer
  // candidates than slots, the rest stay empty.
  const std::vector<MinimumAchievement> candidates = SortedCandidates();
  for (std::size_t k = 0; k < achievements.size(); ++k) {
    if (k < candidates.size()) {
      UpdateAchievement(achievements[k], candidates[k].index, candidates[k].type);
    } else {
      Empty(achievements[k]);
    }
  }
}

bool AchievementsManager::IsOnShow(int type) const {
  return std::any_of(achievements.begin(), achievements.end(),
                     [type](const Achievement& shown) { return shown.type == type; });
}

// Relies on the list being sorted, since it takes the first match. The result points into that
// list, so the caller must keep the list alive while using it.
const MinimumAchievement* AchievementsManager::CheapestNotOnShow(
    const std::vector<MinimumAchievement>& candidates) const {
  const auto next =
      std::find_if(candidates.begin(), candidates.end(),
                   [this](const MinimumAchievement& candidate) { return !IsOnShow(candidate.type); });
  return next != candidates.end() ? &*next : nullptr;
}

// An empty slot takes up a kind that has a rung again (a newly opened area
// brings new chains), so the four slots fill up whenever they can.
void AchievementsManager::UpdateUI() {
  for (Achievement& ach : achievements) {
    if (!ach.IsEmpty()) {
      // A filled slot keeps its chain and only has its numbers refreshed. If that empties it, it
      // is refilled at the next UpdateUI.
      UpdateAchievement(ach, ach.dataIndex, ach.type);
      continue;
    }
    const std::vector<MinimumAchievement> candidates = SortedCandidates();
    // Slots filled earlier in this loop already count as on show, so two empty slots do not take
    // up the same kind.
    if (const MinimumAchievement* next = CheapestNotOnShow(candidates))
      UpdateAchievement(ach, next->index, next->type);
  }
  DrawPopUp();
}

// --- collecting --------------------------------------------------------------------------------

void AchievementsManager::OnGetAchievement(int index) {
  // Taps on a cell that is still swapping are dropped, so the new offer cannot be collected before
  // it has slid in. The range test protects the array lookup; a bad index goes on to Collect,
  // which logs it.
  if (index >= 0 && index < numberOfAchievements && wiring_.swapping[At(index)]) return;
  if (Collect(index)) SwapCell(index);
}

// Returns true only when a reward was paid, which is what starts the swap.
bool AchievementsManager::Collect(int index) {
  if (index < 0 || index >= numberOfAchievements) {
    Log::Error("AchievementsManager: no achievement slot " + std::to_string(index));
    return false;
  }
  Achievement& a = achievements[At(index)];
  if (a.IsEmpty()) return false;
  // The stats may have moved since the last redraw (a big upgrade adds
  // seats without touching the money): judge on the progress of now.
  UpdateAchievement(a, a.dataIndex, a.type);
  if (!a.IsFinished()) return false;
  MoneyManager* wallet = MoneyManager::Instance();
  // Leaves before any count has changed, so no rung is used up without its gems.
  if (wallet == nullptr) return false;
  // The gems must be paid before the slot is overwritten below with its next offer and reward.
  wallet->EarnedGems(a.gems);

  std::vector<int>& collected = levels[At(a.type)];
  // A save with fewer chains than the base left the array short; it grows here, with zeros in
  // between, when such a chain is first collected.
  if (At(a.dataIndex) >= collected.size()) collected.resize(At(a.dataIndex) + 1, 0);
  ++collected[At(a.dataIndex)];

  // The cheapest kind not on show, this slot's old kind included. When every
  // other kind is on show or complete, the slot keeps its kind rather than
  // stand empty while that kind still has rungs.
  const std::vector<MinimumAchievement> candidates = SortedCandidates();
  if (const MinimumAchievement* next = CheapestNotOnShow(candidates)) {
    UpdateAchievement(a, next->index, next->type);
    return true;
  }
  // The same kind may continue with another chain, such as a different area, because the choice is
  // made again with the new count.
  const MinimumAchievement own = GetMimimumIndexFor(a.type);
  if (own.available) {
    UpdateAchievement(a, own.index, own.type);
  } else {
    Empty(a);
  }
  return true;
}

// --- the pop-up ---------------------------------------------------------------------------------

void AchievementsManager::BuildPopUp() {
  if (achievementsPopUp == nullptr) return;
  achievementsPopUp->SetActive(true);
  Transform* root = achievementsPopUp->transform();
  if (Transform* close = root->FindDescendant("CloseButton")) {
    if (Button* button = close->gameObject()->GetComponent<Button>())
      button->onClick.Subscribe([this] { onClosePopUp(); });
  } else {
    Log::Error("AchievementsManager: the pop-up has no CloseButton");
  }
  Transform* found = root->FindDescendant("TableCellPanel");
  if (found == nullptr) {
    Log::Error("AchievementsManager: the pop-up has no TableCellPanel to copy its cells from");
  } else {
    for (int k = 0; k < numberOfAchievements; ++k) {
      GameObject* cell = TableCells::Copy(found->gameObject(), k, 1, "AchievementCell" + std::to_string(k));
      achievCells[At(k)] = cell;
      AchievementCell& parts = wiring_.cells[At(k)];
      parts = AchievementCell::Find(cell);
      // The slot number is captured by value, tying each copy to its slot for good; only the
      // slot's content changes.
      if (parts.button != nullptr) parts.button->onClick.Subscribe([this, k] { OnGetAchievement(k); });
    }
    // The template is not a slot itself, so it is hidden once the copies are made.
    found->gameObject()->SetActive(false);
  }
  SlideUpPopUp::PlaceHidden(achievementsPopUp);
}

void AchievementsManager::DrawPopUp() {
  bool anyComplete = false;
  for (std::size_t k = 0; k < achievements.size(); ++k) {
    // Without a pop-up, the cells hold null widgets and this draws nothing, but the achievements
    // button is still coloured below.
    wiring_.cells[k].Draw(achievements[k]);
    anyComplete = anyComplete || achievements[k].IsFinished();
  }
  if (achievementsButton != nullptr)
    achievementsButton->color = anyComplete ? activeCOlor : defaultAchievCOlor;
}

void AchievementsManager::OnClick() {
  if (!isFinished) return;
  SlideUpPopUp::Open(achievementsPopUp, _animationTimePosition, isShowingUpPopUp, [this] { onClosePopUp(); });
}

void AchievementsManager::onClosePopUp() {
  SlideUpPopUp::Close(_animationTimePosition, isShowingUpPopUp);
  // A swap cut short by the close ends with its cell at home.
  wiring_.swaps.Finish();
  // Clearing the flags makes the slots accept taps again.
  wiring_.swapping.fill(false);
  // HideCellsPastThePanel ignores cells that are no longer swapping, so one it had hidden would
  // stay hidden unless shown here.
  for (GameObject* cell : achievCells) {
    if (cell != nullptr) cell->SetActive(true);
  }
}

void AchievementsManager::Update() {
  _animationTimePosition += Time::deltaTime;
  SlideUpPopUp::Step(achievementsPopUp, _animationTimePosition, isShowingUpPopUp, isFinished, showUpCurve,
                     animationSpeed, {true, [this] { UpdateUI(); }});
}

// After the frame's moves, so a cell is never drawn where it just went.
void AchievementsManager::LateUpdate() {
  HideCellsPastThePanel();
}

void AchievementsManager::OnDestroy() {
  // The wallet may already be gone when the whole scene is torn down.
  if (wiring_.wallet != nullptr && MoneyManager::InstanceOrNull() == wiring_.wallet) {
    wiring_.wallet->MoneyChangedAction.Unsubscribe(wiring_.moneyToken);
  }
  wiring_.wallet = nullptr;
  // The stack identifies this pop-up by the address of the flag, so the entry has to go before
  // this object does.
  if (PopUpStack* stack = PopUpStack::InstanceOrNull()) stack->Remove(&isShowingUpPopUp);
}

// Out to the right, a jump to the left while off screen, back in; the
// redraw falls in the moment the cell is away.
void AchievementsManager::SwapCell(int index) {
  GameObject* cell = achievCells[At(index)];
  if (cell == nullptr) return;
  const Vector3 home = wiring_.swaps.Home(cell);
  const Vector3 across{TimedMoves::AcrossScreen(cell, static_cast<float>(Screen::width)), 0.0f, 0.0f};
  const float d = tableViewCellTime;
  // Set before the moves start, as both the tap guard and HideCellsPastThePanel depend on it.
  wiring_.swapping[At(index)] = true;
  // If d is 0.3 seconds, the cell leaves until 0.3, then jumps to the left and is redrawn, and is
  // back home at 0.6.
  StartCoroutine(MoveTowards(cell, home + across, d, 0.0f));
  StartCoroutine(SetPositionWithDelay(cell, home - across, d));
  StartCoroutine(SlideBack(index, home, d));
  StartCoroutine(ResetUI(d));
}

// The home position is taken by value because the coroutine outlives the locals of SwapCell.
Sequence AchievementsManager::SlideBack(int index, Vector3 home, float delay) {
  co_await MoveTowards(achievCells[At(index)], home, tableViewCellTime, delay);
  // Cleared only once the cell is home. From then on LateUpdate leaves the cell alone, so it is
  // switched on here in case it was last hidden.
  wiring_.swapping[At(index)] = false;
  if (GameObject* cell = achievCells[At(index)]) cell->SetActive(true);
}

// The pop-up has no mask: a swapping cell is drawn only while it lies
// within the panel, so it never shows past the pop-up's edge.
void AchievementsManager::HideCellsPastThePanel() {
  const auto* panel =
      achievementsPopUp != nullptr ? achievementsPopUp->GetComponent<RectTransform>() : nullptr;
  for (std::size_t k = 0; k < achievCells.size(); ++k) {
    GameObject* cell = achievCells[k];
    const std::optional<Vector3> home = cell != nullptr ? wiring_.swaps.HomeOf(cell) : std::nullopt;
    if (!wiring_.swapping[k] || !home || panel == nullptr) continue;
    const auto* rect = cell->GetComponent<RectTransform>();
    // The cell may stray by half the spare width: a panel of 900 and a cell of 700 leave 100
    // either way, so an offset of 101 hides it. This takes the cell's home to be centred in the
    // panel. Without a rectangle, it shows only exactly at home.
    const float room = rect != nullptr ? (panel->size().x - rect->size().x) / 2.0f : 0.0f;
    const bool inside = std::abs(cell->transform()->localPosition().x - home->x) <= room;
    if (cell->activeSelf() != inside) cell->SetActive(inside);
  }
}

Sequence AchievementsManager::MoveTowards(GameObject* objectToMove, Vector3 toPosition, float duration,
                                          float delay) {
  return wiring_.swaps.MoveTowards(objectToMove, toPosition, duration, delay, tableViewsCurve);
}

Sequence AchievementsManager::SetPositionWithDelay(GameObject* objectToMove, Vector3 toPositionfloat,
                                                   float delay) {
  return wiring_.swaps.SetPositionWithDelay(objectToMove, toPositionfloat, delay);
}

Sequence AchievementsManager::ResetUI(float delay) {
  co_await WaitForSeconds{delay};
  // Refreshes all slots, not only the one that is swapping.
  UpdateUI();
}

}  // namespace garrison
