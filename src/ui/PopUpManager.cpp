/*
 * Runs three slide-up pop-ups, for a training area, a spawner and a reception. Start finds or
 * copies their rows and wires the buttons; a ShowUp method stores the index of the catalogue item
 * and starts the slide, which Update steps each frame. A tap on a row makes a plan for the buying
 * mode, which goes through BuyPlanned to Buy, and the wallet's change notification then brings
 * UpdateUI to redraw the figures. The pop-ups share one finished flag, tested before an opening,
 * so one that is still on screen keeps the others shut.
 */
#include "ui/PopUpManager.h"

#include <algorithm>
#include <string>

#include "economy/Customization.h"
#include "economy/Formatter.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SlideUpPopUp.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableCells.h"
#include "platform/ui/Text.h"
#include "ui/PurchaseGain.h"
#include "ui/SettingsManager.h"
#include "world/ClickManager.h"

namespace garrison {
namespace {

// The keys that press a pop-up's rows, in the order the rows are shown; each
// row's button carries its key as the hint drawn while Ctrl is held.
constexpr std::array<std::string_view, 9> kRowKeys{"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// A row without a button has nowhere to draw the hint and is passed over.
void SetKey(const UpgradeRow& row, std::string_view key) {
  if (row.button != nullptr) row.button->keyHint = key;
}

// A closed gate's purchase opens it; an open one's checks in faster.
std::string GateGain(const UpgradableDouble& gate, int levels) {
  // Level 0 is a closed gate, so its gain reads as a gate and not as time saved, whatever `levels`
  // is.
  return gate.GetLevel() >= 1 ? PurchaseGain::Time(gate, levels, "per check-in") : "+1 gate";
}

// Used both to place the cells and to count the panel's rows, which have to agree.
constexpr int kGateColumns = 2;
// Indexed in step with AnimatedElements, so a part added there needs a delay here.
constexpr float kPageDelays[5] = {0.0f, 0.03f, 0.04f, 0.05f, 0.06f};  // info panel, then the four rows

// Gives null when the root, the name or the component is missing, so set-up can ask for each part
// without checks of its own.
template <class T>
T* Found(GameObject* root, std::string_view name) {
  if (root == nullptr) return nullptr;
  Transform* found = root->transform()->FindDescendant(name);
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// The missing row template is logged here, so callers simply return on null.
GameObject* Template(GameObject* popUp) {
  if (popUp == nullptr) return nullptr;
  Transform* found = popUp->transform()->FindDescendant("TableCellPanel");
  if (found == nullptr) Log::Error("Pop-up \"" + popUp->name + "\" has no \"TableCellPanel\" row template");
  return found != nullptr ? found->gameObject() : nullptr;
}

void OnClick(const UpgradeRow& row, std::function<void()> handler) {
  if (row.button != nullptr) row.button->onClick.Subscribe(std::move(handler));
}

// The words bring their own leading space. Just 1 takes the singular: 1 gives "1 seat", 0 gives "0
// seats".
std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + (n == 1 ? one : many);
}

std::string LevelText(int level) {
  return "Level " + std::to_string(level);
}

// A level beyond the maximum counts as reached too.
bool AtMaximum(const UpgradablePrimitive& stat) {
  return stat.level >= stat.maxLevel;
}

// Bounds-checked access: -1 or an index equal to the size gives null. The pointer leads into the
// vector's own storage, so it must not be kept across a change to the list.
template <class T>
T* At(std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)]
                                                             : nullptr;
}

// An arrivals or reception pop-up opens only on an item the catalogue holds
// (anything else is logged) and only while no other pop-up of ours is shown.
// `items` is null without a catalogue.
template <class T>
bool MayShow(std::vector<T>* items, int index, const char* what, bool isFinished) {
  // Tested before isFinished, so a wrong index is logged even while another pop-up is on screen. A
  // missing catalogue is refused without a log entry.
  if (items != nullptr && At(*items, index) == nullptr) {
    Log::Error(std::string("PopUpManager: there is no ") + what + " " + std::to_string(index));
    return false;
  }
  return isFinished && items != nullptr;
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------

void PopUpManager::Start() {
  // An instance whose flag is unset wires nothing, so it adds no second handler to a button and no
  // second wallet subscription.
  if (!isInstance_) return;
  for (GameObject* root : {scenarioPopUp, spawnerPopUp, queuePopUp}) {
    if (root == nullptr) {
      // Set-up goes on without this root: the lookups below give null for it and the other pop-ups
      // still get their parts.
      Log::Error("PopUpManager: a pop-up root is missing from the scene");
      continue;
    }
    root->SetActive(true);
  }
  scenarioDescriptionLabel = Found<Text>(scenarioPopUp, "ScenarioDescriptionLabel");
  spawnerImage_ = Found<Image>(spawnerPopUp, "SpawnerImage");
  spawnerTitle_ = Found<Text>(spawnerPopUp, "SpawnerTitle");
  spawnerDescription_ = Found<Text>(spawnerPopUp, "ScenarioDescriptionLabel");
  infoTitle_ = Found<Text>(queuePopUp, "InfoTitle");
  infoSubtitle_ = Found<Text>(queuePopUp, "InfoSubtitle");
  if (GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
      catalogue && !catalogue->scenarios.empty()) {
    // The first area fills the header until DrawScenario replaces the picture and title with those
    // of the area shown.
    const std::string& first = catalogue->scenarios.front()._uniqueId;
    UpgradeRow::SetSprite(scenarioThumbnailImage, first + "_thumb");
    UpgradeRow::SetText(scenarioTitleLabel, first);
  }
  SetUpAreaRows();
  frequencyRow_ = UpgradeRow::Find(frequencySpawnerCell);
  seatsRow_ = UpgradeRow::Find(capacitySpawnerCell);
  SetKey(frequencyRow_, kRowKeys[0]);
  SetKey(seatsRow_, kRowKeys[1]);
  // The spawner is looked up at the press and not captured, so one button serves whichever spawner
  // the pop-up shows by then. The last argument of Plan says whether the stat's maximum counts.
  OnClick(frequencyRow_, [this] {
    if (SpawnerModel* spawner = ShownSpawner(); spawner != nullptr && wallet_ != nullptr)
      BuyPlanned(BulkPurchase::Plan(spawner->frequency, buyMode, wallet_->money, true),
                 [this](int levels) { BuySpawnerRow(false, levels); });
  });
  // Seats have no maximum in the pop-up.
  OnClick(seatsRow_, [this] {
    if (SpawnerModel* spawner = ShownSpawner(); spawner != nullptr && wallet_ != nullptr)
      BuyPlanned(BulkPurchase::Plan(spawner->level, buyMode, wallet_->money, false),
                 [this](int levels) { BuySpawnerRow(true, levels); });
  });
  SetUpQueueCells();
  // Parked after the rows are in place, as the set-up above works on roots that are active.
  for (GameObject* root : {scenarioPopUp, spawnerPopUp, queuePopUp})
    SlideUpPopUp::PlaceHidden(root);
  WireClose(scenarioPopUp, &PopUpManager::OnCloseScenario);
  WireClose(spawnerPopUp, &PopUpManager::OnCloseSpawner);
  WireClose(queuePopUp, &PopUpManager::OnCloseQueneBundle);
  for (auto [arrow, page] : {std::pair{leftBtnImage, &PopUpManager::OnLeftScenario},
                             std::pair{rightBtnImage, &PopUpManager::OnRightScenario}}) {
    // Without a button here the Left and Right keys still turn the page.
    if (Button* b = arrow != nullptr ? arrow->GetComponent<Button>() : nullptr)
      b->onClick.Subscribe([this, turn = page] { (this->*turn)(); });
  }
  // Loaded before the switches are set up, because SetUpModeSwitches ends by colouring the one in
  // force.
  buyMode = BuyModeSetting::Load();
  SetUpModeSwitches();
  wallet_ = MoneyManager::Instance();
  // From here a change of money redraws the open pop-up. The token is kept for OnDestroy.
  if (wallet_ != nullptr) moneyToken_ = wallet_->MoneyChangedAction.Subscribe([this] { UpdateUI(); });
  UpdateUI();
}

// Makes the four area rows from one template and stores them in the cell pointers that
// AnimatedElements reads. The row number k means the same stat in DrawScenario, AreaPlan, AreaGain
// and BuyAreaRow, so a new order in this table has to be made in all of them.
void PopUpManager::SetUpAreaRows() {
  GameObject* rowTemplate = Template(scenarioPopUp);
  if (rowTemplate == nullptr) return;
  struct Spec {
    GameObject** cell;
    const char* name;
    const char* title;
    const char* sprite;  // "" keeps the template's
  };
  const Spec specs[4] = {
      {&priceCell, "ValueCell", "Value", "ScenarioEarnings"},
      {&speedCell, "SpeedCell", "Speed", ""},
      {&capacityCell, "CapacityCell", "Capacity", "ScenarioCapacity"},
      {&queueCell, "QueueCell", "Queue Size", "ScenarioQueue"},
  };
  for (int k = 0; k < 4; ++k) {
    const Spec& spec = specs[k];
    *spec.cell = TableCells::Copy(rowTemplate, k, 1, spec.name);
    rows_[k] = UpgradeRow::Find(*spec.cell);
    SetKey(rows_[k], kRowKeys[k]);
    UpgradeRow::SetText(rows_[k].title, spec.title);
    if (*spec.sprite != '\0') UpgradeRow::SetSprite(rows_[k].thumbnail, spec.sprite);
    // k is copied into the closure because the loop variable is gone by the time of a press.
    OnClick(rows_[k], [this, k] {
      if (ScenarioModel* area = ShownScenario())
        BuyPlanned(AreaPlan(*area, k), [this, k](int levels) { BuyAreaRow(k, levels); });
    });
  }
  // The template is no row itself, so it is switched off once its copies exist.
  rowTemplate->SetActive(false);
}

// Keeps each button's image under [pop-up][mode]. The position in kButtonNames is cast straight to
// BuyMode, so the names and the enum values must stay in the same order.
void PopUpManager::SetUpModeSwitches() {
  const std::array<GameObject*, 3> roots = {scenarioPopUp, spawnerPopUp, queuePopUp};
  for (std::size_t p = 0; p < roots.size(); ++p) {
    for (std::size_t m = 0; m < BuyModeSetting::kButtonNames.size(); ++m) {
      Button* b = Found<Button>(roots[p], BuyModeSetting::kButtonNames[m]);
      if (b == nullptr) {
        // A missing root was reported in Start already, so just a button missing from an existing
        // pop-up is logged.
        if (roots[p] != nullptr)
          Log::Error("Pop-up \"" + roots[p]->name + "\" has no \"" +
                     std::string(BuyModeSetting::kButtonNames[m]) + "\" button");
        continue;
      }
      modeImages_[p][m] = b->gameObject()->GetComponent<Image>();
      b->onClick.Subscribe([this, m] { SetBuyMode(static_cast<BuyMode>(m)); });
    }
  }
  ColourModeSwitches();
}

// One mode serves all three pop-ups, so the switches of each are recoloured. The redraw comes
// after the new mode is stored, because the plans behind the prices and gains read it.
void PopUpManager::SetBuyMode(BuyMode mode) {
  buyMode = mode;
  BuyModeSetting::Save(mode);
  ColourModeSwitches();
  UpdateUI();
}

void PopUpManager::ColourModeSwitches() {
  for (const auto& images : modeImages_) {
    for (std::size_t m = 0; m < images.size(); ++m) {
      // Null where a pop-up lacks that button or the button has no image.
      if (images[m] != nullptr)
        images[m]->color = static_cast<BuyMode>(m) == buyMode ? Customization::selectedModeColor
                                                              : Customization::unselectedModeColor;
    }
  }
}

// Builds as many cells as the pop-up can ever show, all hidden. ResetQueueCells later reveals
// those a reception needs, so opening one creates no objects.
void PopUpManager::SetUpQueueCells() {
  GameObject* cellTemplate = Template(queuePopUp);
  if (cellTemplate == nullptr) return;
  const auto* panel = queuePopUp->GetComponent<RectTransform>();
  if (const auto* cell = cellTemplate->GetComponent<RectTransform>(); panel != nullptr && cell != nullptr) {
    // The authored height is the upper limit in FitQueuePanel, so it has to be read before that
    // method first resizes the panel.
    queuePanelHeight_ = panel->sizeDelta().y;
    queueCellSize_ = cell->sizeDelta();
    // How far the first cell's position lies below the panel's top: anchored at 1 and placed at y
    // -120, it gives 120. Another anchor gives 0, which tells FitQueuePanel to leave the height
    // alone.
    queueFirstCellDepth_ = cell->anchorMin().y >= 1.0f ? -cell->anchoredPosition().y : 0.0f;
  }
  for (int k = 0; k < kQueueCellCount; ++k) {
    GameObject* cell = TableCells::Copy(cellTemplate, k, kGateColumns, "GateCell" + std::to_string(k));
    queueCells[static_cast<std::size_t>(k)] = cell;
    queueRows_[static_cast<std::size_t>(k)] = UpgradeRow::Find(cell);
    OnClick(queueRows_[static_cast<std::size_t>(k)], [this, k] {
      QueueBundleModel* bundle = ShownQueueBundle();
      UpgradableDouble* gate = bundle != nullptr ? At(bundle->items, k) : nullptr;
      // Nothing can be planned without a gate or a wallet. The call ends in BuyGate, which logs a
      // missing gate, or in Buy, which returns false without a wallet.
      if (gate == nullptr || wallet_ == nullptr) return OnQueueBundleUpgrade(k);
      BuyPlanned(BulkPurchase::Plan(*gate, buyMode, wallet_->money, true),
                 [this, k](int levels) { BuyGate(k, levels); });
    });
    cell->SetActive(false);
  }
  cellTemplate->SetActive(false);
  if (GameItemsDataManager* catalogue = GameItemsDataManager::Instance()) {
    // Checked for each reception at the start, so a list that is too long appears in the log
    // before its pop-up is ever opened.
    for (const QueueBundleModel& bundle : catalogue->queueBundels) {
      if (bundle.items.size() > static_cast<std::size_t>(kQueueCellCount))
        Log::Error("Reception \"" + bundle._uniqueId + "\" has " + std::to_string(bundle.items.size()) +
                   " gates; the pop-up shows the first " + std::to_string(kQueueCellCount));
    }
  }
}

// The ShowUp methods hand the same close methods to SlideUpPopUp::Open, so closing by the button
// and closing by that callback have the same effects, such as ending a page animation.
void PopUpManager::WireClose(GameObject* popUp, void (PopUpManager::*close)()) {
  if (Button* b = Found<Button>(popUp, "CloseButton")) {
    b->onClick.Subscribe([this, close] { (this->*close)(); });
  } else if (popUp != nullptr) {
    Log::Error("Pop-up \"" + popUp->name + "\" has no \"CloseButton\"");
  }
}

void PopUpManager::OnDestroy() {
  if (!isInstance_) return;
  // The token goes back only if the same wallet is still registered. When the whole scene is torn
  // down the wallet may be destroyed first, and the pointer would then lead nowhere.
  if (wallet_ != nullptr && MoneyManager::InstanceOrNull() == wallet_)
    wallet_->MoneyChangedAction.Unsubscribe(moneyToken_);
  wallet_ = nullptr;
  if (PopUpStack* stack = PopUpStack::InstanceOrNull()) {
    // The stack identifies a pop-up by the address of its request flag, and these flags are
    // members of this object.
    for (const bool* request : {&isShowingUpScenario, &isShowingUpSpawner, &isShowingUpQueneBundle})
      stack->Remove(request);
  }
}

// The address on top of the stack tells which pop-up gets the key, so a closed one or one lying
// beneath another does not react.
void PopUpManager::OnKeyDown(std::string_view key) {
  const PopUpStack* stack = PopUpStack::InstanceOrNull();
  if (!isInstance_ || stack == nullptr) return;
  // A digit presses the row's button, so the buying mode applies as it does to a tap.
  const auto press = [key](std::string_view digit, const UpgradeRow& row) {
    // A key can do no more than a tap: with the action button switched off, the digit does
    // nothing.
    if (key == digit && row.button != nullptr && row.actionButton->activeSelf()) row.button->onClick.Raise();
  };
  if (stack->Top() == &isShowingUpScenario) {
    for (std::size_t row = 0; row < 4; ++row)
      press(kRowKeys[row], rows_[row]);
    if (key == "Left") OnLeftScenario();
    if (key == "Right") OnRightScenario();
  } else if (stack->Top() == &isShowingUpSpawner) {
    press(kRowKeys[0], frequencyRow_);
    press(kRowKeys[1], seatsRow_);
  } else if (stack->Top() == &isShowingUpQueneBundle) {
    // The shown cells in order: the open gates, then the one to unlock.
    std::size_t shown = 0;
    for (const UpgradeRow& cell : queueRows_) {
      // Hidden cells use up no digit. ResetQueueCells counts in the same way when it gives out the
      // hints, and the two must match or a digit would press another cell than the one it is drawn
      // on.
      if (cell.root == nullptr || !cell.root->activeSelf()) continue;
      if (shown < kRowKeys.size()) press(kRowKeys[shown], cell);
      ++shown;
    }
  }
}

// --- opening and closing -------------------------------------------------------------------

void PopUpManager::Refused() {
  // Called when a ShowUp method opens nothing. The flag is worked out from the count and not just
  // set to true, so a pop-up that still blocks world taps keeps it false.
  if (ClickManager* taps = ClickManager::InstanceOrNull()) taps->isShowFinished = taps->blockingPopUps() == 0;
}

void PopUpManager::ShowUpScenario(int index) {
  GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
  // The limit is the number of opened areas and not the catalogue's size: with 3 opened, 0 to 2
  // pass and 3 is refused even if the catalogue lists it.
  if (!isFinished || catalogue == nullptr || index < 0 || index >= catalogue->numberOfOpenedScenarios) {
    Refused();
    return;
  }
  currentIndex = index;
  SlideUpPopUp::Open(scenarioPopUp, _animationTimePosition, isShowingUpScenario,
                     [this] { OnCloseScenario(); });
  ColourArrows();
  UpdateUI();
}

void PopUpManager::ShowUpSpawner(int index) {
  GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
  if (!MayShow(catalogue != nullptr ? &catalogue->spawners : nullptr, index, "spawner", isFinished)) {
    Refused();
    return;
  }
  // The drawing and the purchases find the spawner through this index alone.
  currentSpawnerIndex = index;
  SlideUpPopUp::Open(spawnerPopUp, _animationSpawnerTimePosition, isShowingUpSpawner,
                     [this] { OnCloseSpawner(); });
  UpdateUI();
}

void PopUpManager::ShowUpQueneBundle(int index) {
  GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
  if (!MayShow(catalogue != nullptr ? &catalogue->queueBundels : nullptr, index, "queue bundle",
               isFinished)) {
    Refused();
    return;
  }
  currentQBundleIndex = index;
  // Chooses which cells to show before the slide starts, as UpdateUI refreshes just prices, gains
  // and maximum marks. The index has to be set first, because ShownQueueBundle reads it.
  ResetQueueCells();
  UpdateUI();
  SlideUpPopUp::Open(queuePopUp, _animationQueueTimePosition, isShowingUpQueneBundle,
                     [this] { OnCloseQueneBundle(); });
}

void PopUpManager::OnCloseScenario() {
  SlideUpPopUp::Close(_animationTimePosition, isShowingUpScenario);
  // A page cut short by the close ends in the laid-out pop-up.
  EndPageAnimation();
}

void PopUpManager::OnCloseSpawner() {
  SlideUpPopUp::Close(_animationSpawnerTimePosition, isShowingUpSpawner);
}

void PopUpManager::OnCloseQueneBundle() {
  SlideUpPopUp::Close(_animationQueueTimePosition, isShowingUpQueneBundle);
}

// Open sets a request flag but is not given isFinished, which the next Step receives. Testing both
// covers the moment between the two.
bool PopUpManager::CanPresentSomething() const {
  return isFinished && !isShowingUpScenario && !isShowingUpSpawner && !isShowingUpQueneBundle;
}

// --- drawing -------------------------------------------------------------------------------

ScenarioModel* PopUpManager::ShownScenario() const {
  // Looked up anew at each call, so no pointer into the catalogue is kept between frames. Null
  // means no catalogue or an index outside it.
  GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
  return catalogue != nullptr ? At(catalogue->scenarios, currentIndex) : nullptr;
}

SpawnerModel* PopUpManager::ShownSpawner() const {
  GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
  return catalogue != nullptr ? At(catalogue->spawners, currentSpawnerIndex) : nullptr;
}

QueueBundleModel* PopUpManager::ShownQueueBundle() const {
  GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
  return catalogue != nullptr ? At(catalogue->queueBundels, currentQBundleIndex) : nullptr;
}

// Does nothing while no pop-up is on screen or before the wallet is known. A pop-up whose request
// is cleared is not redrawn, so it slides away with its last figures.
void PopUpManager::UpdateUI() {
  if (isFinished || wallet_ == nullptr) return;
  const MoneyUnit& money = wallet_->money;
  if (ScenarioModel* area = ShownScenario(); isShowingUpScenario && area != nullptr) DrawScenario(*area);
  if (SpawnerModel* spawner = ShownSpawner(); isShowingUpSpawner && spawner != nullptr)
    DrawSpawner(*spawner, money);
  if (QueueBundleModel* bundle = ShownQueueBundle(); isShowingUpQueneBundle && bundle != nullptr)
    DrawQueueBundle(*bundle, money);
}

void PopUpManager::DrawScenario(const ScenarioModel& area) {
  UpgradeRow::SetText(scenarioDescriptionLabel, area.description);
  UpgradeRow::SetText(priceInfoLabel, Formatter::StringFormat(MoneyUnit::Init(area.value.GetValue(), 0)));
  UpgradeRow::SetText(speedInfoLabel, Formatter::StringSecondsFormat(area.speed.GetValue()));
  UpgradeRow::SetText(capacityInfoLabel, Counted(area.capacity.GetLevel(), " soldier", " soldiers"));
  UpgradeRow::SetText(queueInfoLabel, Counted(area.queueSize.GetLevel(), " space", " spaces"));
  const int level = area.value.level;
  // Bands count from level 1, hence the minus and plus 1. If a band had 25 levels, level 25 would
  // give 24 / 25 * 25 = 0 and the labels 1 and 25, while level 26 would give 25 and the labels 26
  // and 50.
  const int bandStart = (level - 1) / kBandLevels * kBandLevels;
  UpgradeRow::SetText(leftLevelLabel, "LVL " + std::to_string(bandStart + 1));
  UpgradeRow::SetText(rightLevelLabel, "LVL " + std::to_string(bandStart + kBandLevels));
  if (levelProgressSlider != nullptr) {
    const int inBand = level % kBandLevels;
    // A remainder of 0 is the last level of a band, so the bar is full and not empty. In bands of
    // 25, level 50 shows 1.0 and level 51 shows 0.04.
    levelProgressSlider->SetValue(inBand == 0 ? 1.0f : static_cast<float>(inBand) / kBandLevels);
  }
  UpgradeRow::SetSprite(scenarioThumbnailImage, area._uniqueId + "_thumb");
  UpgradeRow::SetText(scenarioTitleLabel, area._uniqueId);
  const UpgradablePrimitive* stats[4] = {&area.value, &area.speed, &area.capacity, &area.queueSize};
  for (int k = 0; k < 4; ++k) {
    UpgradeRow& row = rows_[k];
    const UpgradablePrimitive& stat = *stats[k];
    // The price and the gain come from one plan, so both speak of the same number of levels.
    const BulkPurchase plan = AreaPlan(area, k);
    row.ShowPrice(plan);
    UpgradeRow::SetText(row.gain, AreaGain(area, k, plan.levels));
    UpgradeRow::SetText(row.subtitle, LevelText(stat.level));
    UpgradeRow::SetText(row.description, stat.description);
    // Value levels have no maximum.
    row.ApplyMaximum(k != 0 && AtMaximum(stat));
  }
}

void PopUpManager::DrawSpawner(const SpawnerModel& spawner, const MoneyUnit& money) {
  UpgradeRow::SetSprite(spawnerImage_, spawner._uniqueId + "_thumb");
  UpgradeRow::SetText(spawnerTitle_, spawner._uniqueId);
  UpgradeRow::SetText(spawnerDescription_, spawner.description);
  UpgradeRow::SetText(frequencyInfoSpawnerLabel,
                      Formatter::StringSecondsFormat(spawner.frequency.GetValue()));
  UpgradeRow::SetText(capacityInfoSpawnerLabel, Counted(spawner.level.GetLevel(), " seat", " seats"));
  // Must use the same arguments as the click handler in Start, or the row would show one purchase
  // and make another.
  const BulkPurchase interval = BulkPurchase::Plan(spawner.frequency, buyMode, money, true);
  frequencyRow_.ShowPrice(interval);
  UpgradeRow::SetText(frequencyRow_.gain,
                      PurchaseGain::Time(spawner.frequency, interval.levels, "per airplane"));
  UpgradeRow::SetText(frequencyRow_.subtitle, LevelText(spawner.frequency.level));
  frequencyRow_.ApplyMaximum(AtMaximum(spawner.frequency));
  // Planned without a maximum, so no ApplyMaximum call follows for this row.
  const BulkPurchase seats = BulkPurchase::Plan(spawner.level, buyMode, money, false);
  seatsRow_.ShowPrice(seats);
  UpgradeRow::SetText(seatsRow_.gain, PurchaseGain::Count(spawner.level, seats.levels, "seat", "seats"));
  UpgradeRow::SetText(seatsRow_.subtitle, LevelText(spawner.level.level));
}

// Refreshes figures in place. Titles, level labels and the choice of visible cells belong to
// ResetQueueCells, which runs on opening and after a purchase.
void PopUpManager::DrawQueueBundle(const QueueBundleModel& bundle, const MoneyUnit& money) {
  // The smaller count keeps both indexes in range, whether the reception has fewer gates than
  // cells or more.
  const std::size_t count = std::min(bundle.items.size(), queueRows_.size());
  for (std::size_t i = 0; i < count; ++i) {
    const UpgradableDouble& gate = bundle.items[i];
    const BulkPurchase plan = BulkPurchase::Plan(gate, buyMode, money, true);
    queueRows_[i].ShowPrice(plan);
    UpgradeRow::SetText(queueRows_[i].gain, GateGain(gate, plan.levels));
    queueRows_[i].ApplyMaximum(AtMaximum(gate));
  }
}

// Makes each cell an open gate, the gate on offer or hidden, then hands out the digit keys and
// fits the panel. Gates at levels 3, 1, 0, 0 give two open cells, an "Unlock" cell and a hidden
// one.
void PopUpManager::ResetQueueCells() {
  QueueBundleModel* bundle = ShownQueueBundle();
  if (bundle == nullptr || wallet_ == nullptr) return;
  const MoneyUnit& money = wallet_->money;
  UpgradeRow::SetText(infoTitle_, bundle->_uniqueId);
  UpgradeRow::SetText(infoSubtitle_, bundle->description);
  // The gate after the last open one is offered; the first gate too when
  // none is open, so a base never ends up without a way to open one.
  int offered = 0;
  for (std::size_t i = 0; i < queueRows_.size(); ++i) {
    UpgradeRow& cell = queueRows_[i];
    // The cells are shared by all receptions, so those beyond this one's gates may still be
    // visible from a larger one.
    if (i >= bundle->items.size()) {
      UpgradeRow::Show(cell.root, false);
      continue;
    }
    const UpgradableDouble& gate = bundle->items[i];
    UpgradeRow::Show(cell.root, true);
    UpgradeRow::SetText(cell.title, bundle->_uniqueId + " " + std::to_string(i + 1));
    UpgradeRow::Show(cell.checkmark, gate.GetLevel() == gate.maxLevel);
    if (gate.GetLevel() >= 1) {
      UpgradeRow::Show(cell.queueSpeedPanel, true);
      UpgradeRow::Show(cell.addLabel, false);
      const BulkPurchase plan = BulkPurchase::Plan(gate, buyMode, money, true);
      cell.ShowPrice(plan);
      UpgradeRow::SetText(cell.gain, GateGain(gate, plan.levels));
      UpgradeRow::SetText(cell.subtitle, Formatter::StringSecondsFormat(gate.GetValue()));
      UpgradeRow::SetText(cell.levelLabel, LevelText(gate.GetLevel()));
      UpgradeRow::SetSprite(cell.thumbnail, "ReceptionIcon");
      // Moves the offer to the next index, in time for the loop's next turn to test it.
      offered = static_cast<int>(i) + 1;
    } else if (static_cast<int>(i) == offered) {
      UpgradeRow::Show(cell.queueSpeedPanel, false);
      UpgradeRow::Show(cell.addLabel, true);
      UpgradeRow::SetText(cell.title, "Unlock");
      cell.ShowPrice(BulkPurchase::Plan(gate, buyMode, money, true));
      // GateGain pays no heed to the count for a closed gate, so a plain 1 will do.
      UpgradeRow::SetText(cell.gain, GateGain(gate, 1));
      UpgradeRow::SetSprite(cell.thumbnail, "AddReception");
    } else {
      UpgradeRow::Show(cell.root, false);
    }
  }
  std::size_t shown = 0;
  for (const UpgradeRow& cell : queueRows_) {
    if (cell.root == nullptr || !cell.root->activeSelf()) continue;
    // Digits follow the visible order, and a cell after the ninth gets an empty hint. A hidden
    // cell may keep an old one, which does no harm as OnKeyDown skips it.
    SetKey(cell, shown < kRowKeys.size() ? kRowKeys[shown] : "");
    ++shown;
  }
  FitQueuePanel(shown);
}

// The panel ends a margin below its last row of cells, so a reception with
// few gates is a short panel, not a mostly empty one. A template not hung
// from the top leaves the panel as authored.
void PopUpManager::FitQueuePanel(std::size_t shownCells) {
  auto* panel = queuePopUp != nullptr ? queuePopUp->GetComponent<RectTransform>() : nullptr;
  if (panel == nullptr || queueFirstCellDepth_ <= 0.0f) return;
  constexpr float kBottomMargin = 24.0f;
  const auto columns = static_cast<std::size_t>(kGateColumns);
  // Rounds up: 3 cells in 2 columns give (3 + 1) / 2 = 2 rows. At least 1, because with no cells
  // the unsigned `rows - 1` below would wrap round to a huge number.
  const std::size_t rows = std::max<std::size_t>((shownCells + columns - 1) / columns, 1);
  // The depth is taken to reach the middle of the first row and half a cell more its lower edge;
  // each further row adds a cell and a gap. At depth 120 with cells 100 high, two rows make 120 +
  // 50 + 100 + 24 = 294, plus one gap.
  const float height = queueFirstCellDepth_ + queueCellSize_.y * 0.5f +
                       static_cast<float>(rows - 1) * (queueCellSize_.y + TableCells::kGap) + kBottomMargin;
  // The panel can shrink but never grow beyond its authored height, and its width stays.
  panel->SetSizeDelta(Vector2(panel->sizeDelta().x, std::min(height, queuePanelHeight_)));
}

// --- buying ------------------------------------------------------------------------------

void PopUpManager::BuyPlanned(const BulkPurchase& plan, const std::function<void(int)>& buy) {
  // An affordable plan of 0 levels does nothing. A single level that costs too much still goes to
  // `buy`, so that Buy makes the refusal and its log entry. A larger plan that costs too much is
  // refused here as a whole, without buying the part the money would cover.
  if (plan.affordable) {
    if (plan.levels > 0) buy(plan.levels);
  } else if (plan.levels == 1) {
    buy(1);
  } else if (plan.levels > 1) {
    SettingsManager::PlayEffect(SoundEffect::RefusedPurchase);
  }
}

// `levels` has to come from the AreaPlan of the same row, or the text would not match the price
// beside it.
std::string PopUpManager::AreaGain(const ScenarioModel& area, int row, int levels) {
  switch (row) {
    case 0:
      return PurchaseGain::Value(area.value, levels, "per training");
    case 1:
      return PurchaseGain::Time(area.speed, levels, "per training");
    case 2:
      return PurchaseGain::Count(area.capacity, levels, "soldier", "soldiers");
    default:
      return PurchaseGain::Count(area.queueSize, levels, "space", "spaces");
  }
}

BulkPurchase PopUpManager::AreaPlan(const ScenarioModel& area, int row) const {
  // Without a wallet the plan is made for zero money. A purchase that still gets through ends in
  // Buy, which returns false.
  const MoneyUnit money = wallet_ != nullptr ? wallet_->money : MoneyUnit::Init(0.0, 0);
  switch (row) {
    case 0:  // value levels have no maximum
      return BulkPurchase::Plan(area.value, buyMode, money, false);
    case 1:
      return BulkPurchase::Plan(area.speed, buyMode, money, true);
    case 2:
      return BulkPurchase::Plan(area.capacity, buyMode, money, true);
    default:
      return BulkPurchase::Plan(area.queueSize, buyMode, money, true);
  }
}

// The rows redraw on the wallet's change, which is told once the levels
// and the row's own notification are in.
template <class Stat>
bool PopUpManager::Buy(Stat& stat, int levels, bool logWhenShort, const std::function<void()>& notify) {
  // All purchases in this class end here, and true comes back only when at least one level was
  // bought.
  if (wallet_ == nullptr) return false;
  // Tests the stat's current price, not the price of all `levels`. BulkPurchase::Buy then reports
  // how many levels it bought, and 0 counts as a failure.
  if (!MoneyUnit::CanPay(wallet_->money, stat.GetPrice())) {
    if (logWhenShort) Log::Debug("Not enough money");
    SettingsManager::PlayEffect(SoundEffect::RefusedPurchase);
    return false;
  }
  // Has to be a named local: it lasts to the end of the scope, past `notify`. An unnamed temporary
  // would be gone before the purchase began.
  const MoneyManager::HeldChanges held(*wallet_);
  if (BulkPurchase::Buy(stat, levels, *wallet_) == 0) return false;
  SettingsManager::PlayEffect(SoundEffect::Purchase);
  // Runs with the new level in place, which BuyGate's callback relies on to see that a gate has
  // opened.
  if (notify) notify();
  return true;
}

void PopUpManager::BuyAreaRow(int row, int levels) {
  ScenarioModel* area = ShownScenario();
  if (area == nullptr) return;
  switch (row) {
    case 0:
      Buy(area->value, levels, false);
      return;
    case 1:
      Buy(area->speed, levels, false);
      return;
    case 2:
      // Of the four stats just the capacity has a notification of its own. The wallet cannot be
      // null inside the callback, because Buy returns early without one.
      Buy(area->capacity, levels, true, [this] { wallet_->ScenarioPathChanged(); });
      return;
    default:
      Buy(area->queueSize, levels, false);
  }
}

void PopUpManager::BuySpawnerRow(bool seats, int levels) {
  SpawnerModel* spawner = ShownSpawner();
  if (spawner == nullptr) return;
  if (seats) {
    Buy(spawner->level, levels, true);
  } else {
    Buy(spawner->frequency, levels, true);
  }
}

void PopUpManager::BuyGate(int i, int levels) {
  QueueBundleModel* bundle = ShownQueueBundle();
  UpgradableDouble* gate = bundle != nullptr ? At(bundle->items, i) : nullptr;
  if (gate == nullptr) {
    Log::Error("PopUpManager: there is no gate " + std::to_string(i));
    return;
  }
  // Read before the purchase, as the level has already changed when the callback runs.
  const bool closed = gate->level < 1;
  Buy(*gate, levels, true, [this, gate, closed] {
    // A gate going from level 0 to 1 is announced as a new queue; one going from 2 to 3 is not.
    if (closed && gate->level >= 1) wallet_->QueueNumberChanged();
    // A first level turns the "Unlock" cell into an open gate and puts the next one on offer, so
    // the cells are laid out again and not just refreshed.
    ResetQueueCells();
  });
}

// From here to OnQueueBundleUpgrade the methods buy a single level whatever the buying mode is,
// since they go round BuyPlanned.
void PopUpManager::OnPriceUpgrade() {
  BuyAreaRow(0, 1);
}

void PopUpManager::OnSpeedUpgrade() {
  BuyAreaRow(1, 1);
}

void PopUpManager::OnCapacityUpgrade() {
  BuyAreaRow(2, 1);
}

void PopUpManager::OnQueueUpgrade() {
  BuyAreaRow(3, 1);
}

void PopUpManager::OnFrequencySpawnerUpgrade() {
  BuySpawnerRow(false, 1);
}

void PopUpManager::OnLevelSpawnerUpgrade() {
  BuySpawnerRow(true, 1);
}

void PopUpManager::OnQueueBundleUpgrade(int i) {
  BuyGate(i, 1);
}

// --- paging and its animation ------------------------------------------------------------

void PopUpManager::ColourArrows() {
  GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
  // Without a catalogue one opened area is assumed, so at index 0 both arrows are drawn as
  // disabled.
  const int opened = catalogue != nullptr ? catalogue->numberOfOpenedScenarios : 1;
  if (leftBtnImage != nullptr)
    leftBtnImage->color =
        currentIndex <= 0 ? Customization::disabledArrowColor : Customization::bottomActiveColor;
  if (rightBtnImage != nullptr)
    rightBtnImage->color =
        currentIndex < opened - 1 ? Customization::bottomActiveColor : Customization::disabledArrowColor;
}

void PopUpManager::OnLeftScenario() {
  // A page under way shuts out the next, as two sets of moves would pull the same parts to
  // different places. EndPageAnimation lifts the block.
  if (!canMoveSideways) return;
  if (currentIndex > 0) {
    // The index changes at once, while ResetUI waits for the parts to move out before it redraws.
    --currentIndex;
    canMoveSideways = false;
    // Update counts this down and then calls EndPageAnimation. With a cell time of 1 second that
    // is 2.1 seconds.
    animationCorrectionTimer = 2.1f * tableViewCellTime;
    AnimateLeftMove();
  }
  ColourArrows();
}

void PopUpManager::OnRightScenario() {
  if (!canMoveSideways) return;
  GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
  // Paging stops at the last opened area: with 3 opened, index 2 stays where it is.
  if (catalogue != nullptr && currentIndex < catalogue->numberOfOpenedScenarios - 1) {
    ++currentIndex;
    // Covers two moves of one cell time each and the longest delay of 0.06 seconds, with 0.07 to
    // spare.
    animationCorrectionTimer = 2.0f * tableViewCellTime + 0.13f;
    canMoveSideways = false;
    AnimateRightMove();
  }
  ColourArrows();
}

std::array<GameObject*, 5> PopUpManager::AnimatedElements() const {
  return {infoPanel, priceCell, speedCell, capacityCell, queueCell};
}

// The moves run in the pop-up's own coordinates, a screen's width to each
// side, so a pop-up that slides or closes meanwhile takes its rows along.
void PopUpManager::AnimateLeftMove() {
  // Each part goes out to the right, jumps to the left side and comes home from there. With t =
  // 0.5 and a delay of 0.06 it leaves from 0.06 to 0.56, jumps at 0.56 and is back at 1.06.
  const float t = tableViewCellTime;
  const auto elements = AnimatedElements();
  for (std::size_t k = 0; k < elements.size(); ++k) {
    GameObject* element = elements[k];
    // A cell is null when the pop-up had no row template; the other parts still move.
    if (element == nullptr) continue;
    const Vector3 at = pageMoves_.Home(element);
    const Vector3 across{TimedMoves::AcrossScreen(element, static_cast<float>(Screen::width)), 0.0f, 0.0f};
    // Shifts all three steps of a part alike, so the parts follow one another with the info panel
    // in front.
    const float d = kPageDelays[k];
    StartCoroutine(MoveTowards(element, at + across, t, d));
    StartCoroutine(SetPositionWithDelay(element, at - across, t + d));
    StartCoroutine(MoveTowards(element, at, t, t + d));
  }
  // Redraws when the info panel, which has no delay, has just moved out; the rows are at most 0.06
  // seconds behind it.
  StartCoroutine(ResetUI(t));
}

// The mirror image of AnimateLeftMove: out to the left and in from the right. A change to the
// timing there belongs here too.
void PopUpManager::AnimateRightMove() {
  const float t = tableViewCellTime;
  const auto elements = AnimatedElements();
  for (std::size_t k = 0; k < elements.size(); ++k) {
    GameObject* element = elements[k];
    if (element == nullptr) continue;
    const Vector3 at = pageMoves_.Home(element);
    const Vector3 across{TimedMoves::AcrossScreen(element, static_cast<float>(Screen::width)), 0.0f, 0.0f};
    const float d = kPageDelays[k];
    StartCoroutine(MoveTowards(element, at - across, t, d));
    StartCoroutine(SetPositionWithDelay(element, at + across, t + d));
    StartCoroutine(MoveTowards(element, at, t, t + d));
  }
  StartCoroutine(ResetUI(t));
}

// Goes through pageMoves_, as SetPositionWithDelay does, so that EndPageAnimation can settle the
// moves of a page in one call.
Sequence PopUpManager::MoveTowards(GameObject* element, Vector3 target, float duration, float delay) {
  return pageMoves_.MoveTowards(element, target, duration, delay, tableViewsCurve);
}

Sequence PopUpManager::SetPositionWithDelay(GameObject* element, Vector3 target, float delay) {
  return pageMoves_.SetPositionWithDelay(element, target, delay);
}

// Reached from the timer in Update and from OnCloseScenario, so a page cut short also leaves its
// parts at home and paging unlocked.
void PopUpManager::EndPageAnimation() {
  pageMoves_.Finish();
  canMoveSideways = true;
  // A negative value means that no page is under way. Update counts from 0 upwards only, so this
  // keeps the ending from running again each frame.
  animationCorrectionTimer = -10.0f;
}

Sequence PopUpManager::ResetUI(float delay) {
  // By the end of the wait the index already names the new area, so the redraw fills the rows with
  // its figures.
  co_await WaitForSeconds{delay};
  UpdateUI();
}

// --- frame step --------------------------------------------------------------------------

std::vector<UpgradeRow*> PopUpManager::ShownRows() {
  // Pointers to member rows, meant for use at once. The request flags decide, so a pop-up on its
  // way out is left out, while hidden gate cells are included.
  std::vector<UpgradeRow*> shown;
  if (isShowingUpScenario) {
    for (UpgradeRow& row : rows_)
      shown.push_back(&row);
  }
  if (isShowingUpSpawner) shown.insert(shown.end(), {&frequencyRow_, &seatsRow_});
  if (isShowingUpQueneBundle) {
    for (UpgradeRow& row : queueRows_)
      shown.push_back(&row);
  }
  return shown;
}

void PopUpManager::Update() {
  if (!isInstance_) return;
  const float dt = Time::deltaTime;
  // Advanced before the Step calls, so that each slide is worked out for the present frame. Each
  // pop-up has its own clock.
  _animationTimePosition += dt;
  _animationSpawnerTimePosition += dt;
  _animationQueueTimePosition += dt;
  if (animationCorrectionTimer >= 0.0f) {
    animationCorrectionTimer -= dt;
    // Snaps every element home, whatever the frame timing did.
    if (animationCorrectionTimer <= 0.0f) EndPageAnimation();
  }
  // Unscaled time keeps this refresh at its pace when the game's time scale changes.
  if (!isFinished && affordRefresh_.Due(Time::unscaledTime)) AffordRefresh::Draw(ShownRows());
  // The first option is false where ModalPopUp passes true, so these slides do not ask for world
  // taps to be blocked. The second gives the slide code UpdateUI as its refresh.
  const SlideUpPopUp::Options options{false, [this] { UpdateUI(); }};
  // The same isFinished goes into all three calls, which is why a single test in a ShowUp method
  // covers every pop-up here.
  SlideUpPopUp::Step(scenarioPopUp, _animationTimePosition, isShowingUpScenario, isFinished, showUpCurve,
                     animationSpeed, options);
  SlideUpPopUp::Step(spawnerPopUp, _animationSpawnerTimePosition, isShowingUpSpawner, isFinished, showUpCurve,
                     animationSpeed, options);
  SlideUpPopUp::Step(queuePopUp, _animationQueueTimePosition, isShowingUpQueneBundle, isFinished, showUpCurve,
                     animationSpeed, options);
}

}  // namespace garrison
