#include "ui/PopUpManager.h"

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
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/PopUpStack.h"
#include "ui/SettingsManager.h"
#include "ui/SlideUpPopUp.h"
#include "ui/TableCells.h"
#include "world/ClickManager.h"

namespace garrison {
namespace {

constexpr int kGateColumns = 2;
constexpr float kPageDelays[5] = {0.0f, 0.03f, 0.04f, 0.05f, 0.06f};  // info panel, then the four rows

template <class T>
T* Found(GameObject* root, std::string_view name) {
  if (root == nullptr) return nullptr;
  Transform* found = root->transform()->FindDescendant(name);
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

GameObject* Template(GameObject* popUp) {
  if (popUp == nullptr) return nullptr;
  Transform* found = popUp->transform()->FindDescendant("TableCellPanel");
  if (found == nullptr) Log::Error("Pop-up \"" + popUp->name + "\" has no \"TableCellPanel\" row template");
  return found != nullptr ? found->gameObject() : nullptr;
}

void OnClick(const UpgradeRow& row, std::function<void()> handler) {
  if (row.button != nullptr) row.button->onClick.Subscribe(std::move(handler));
}

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + (n == 1 ? one : many);
}

std::string LevelText(int level) {
  return "Level " + std::to_string(level);
}

bool AtMaximum(const UpgradablePrimitive& stat) {
  return stat.level >= stat.maxLevel;
}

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
  if (items != nullptr && At(*items, index) == nullptr) {
    Log::Error(std::string("PopUpManager: there is no ") + what + " " + std::to_string(index));
    return false;
  }
  return isFinished && items != nullptr;
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------

void PopUpManager::Start() {
  if (!isInstance_) return;
  for (GameObject* root : {scenarioPopUp, spawnerPopUp, queuePopUp}) {
    if (root == nullptr) {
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
    const std::string& first = catalogue->scenarios.front()._uniqueId;
    UpgradeRow::SetSprite(scenarioThumbnailImage, first + "_thumb");
    UpgradeRow::SetText(scenarioTitleLabel, first);
  }
  SetUpAreaRows();
  frequencyRow_ = UpgradeRow::Find(frequencySpawnerCell);
  seatsRow_ = UpgradeRow::Find(capacitySpawnerCell);
  OnClick(frequencyRow_, [this] {
    if (SpawnerModel* spawner = ShownSpawner(); spawner != nullptr && wallet_ != nullptr)
      BuyPlanned(BulkPurchase::Plan(spawner->frequency, buyMode, wallet_->money, true),
                 [this] { OnFrequencySpawnerUpgrade(); });
  });
  // Seats have no maximum in the pop-up.
  OnClick(seatsRow_, [this] {
    if (SpawnerModel* spawner = ShownSpawner(); spawner != nullptr && wallet_ != nullptr)
      BuyPlanned(BulkPurchase::Plan(spawner->level, buyMode, wallet_->money, false),
                 [this] { OnLevelSpawnerUpgrade(); });
  });
  SetUpQueueCells();
  for (GameObject* root : {scenarioPopUp, spawnerPopUp, queuePopUp})
    SlideUpPopUp::PlaceHidden(root);
  WireClose(scenarioPopUp, &PopUpManager::OnCloseScenario);
  WireClose(spawnerPopUp, &PopUpManager::OnCloseSpawner);
  WireClose(queuePopUp, &PopUpManager::OnCloseQueneBundle);
  for (auto [arrow, page] : {std::pair{leftBtnImage, &PopUpManager::OnLeftScenario},
                             std::pair{rightBtnImage, &PopUpManager::OnRightScenario}}) {
    if (Button* b = arrow != nullptr ? arrow->GetComponent<Button>() : nullptr)
      b->onClick.Subscribe([this, turn = page] { (this->*turn)(); });
  }
  buyMode = BuyModeSetting::Load();
  SetUpModeSwitches();
  wallet_ = MoneyManager::Instance();
  if (wallet_ != nullptr) moneyToken_ = wallet_->MoneyChangedAction.Subscribe([this] { UpdateUI(); });
  UpdateUI();
}

void PopUpManager::SetUpAreaRows() {
  GameObject* rowTemplate = Template(scenarioPopUp);
  if (rowTemplate == nullptr) return;
  struct Spec {
    GameObject** cell;
    const char* name;
    const char* title;
    const char* sprite;  // "" keeps the template's
    void (PopUpManager::*buy)();
  };
  const Spec specs[4] = {
      {&priceCell, "ValueCell", "Value", "ScenarioEarnings", &PopUpManager::OnPriceUpgrade},
      {&speedCell, "SpeedCell", "Speed", "", &PopUpManager::OnSpeedUpgrade},
      {&capacityCell, "CapacityCell", "Capacity", "ScenarioCapacity", &PopUpManager::OnCapacityUpgrade},
      {&queueCell, "QueueCell", "Queue Size", "ScenarioQueue", &PopUpManager::OnQueueUpgrade},
  };
  for (int k = 0; k < 4; ++k) {
    const Spec& spec = specs[k];
    *spec.cell = TableCells::Copy(rowTemplate, k, 1, spec.name);
    rows_[k] = UpgradeRow::Find(*spec.cell);
    UpgradeRow::SetText(rows_[k].title, spec.title);
    if (*spec.sprite != '\0') UpgradeRow::SetSprite(rows_[k].thumbnail, spec.sprite);
    OnClick(rows_[k], [this, k, buy = spec.buy] {
      if (ScenarioModel* area = ShownScenario())
        BuyPlanned(AreaPlan(*area, k), [this, buy] { (this->*buy)(); });
    });
  }
  rowTemplate->SetActive(false);
}

void PopUpManager::SetUpModeSwitches() {
  const std::array<GameObject*, 3> roots = {scenarioPopUp, spawnerPopUp, queuePopUp};
  for (std::size_t p = 0; p < roots.size(); ++p) {
    for (std::size_t m = 0; m < BuyModeSetting::kButtonNames.size(); ++m) {
      Button* b = Found<Button>(roots[p], BuyModeSetting::kButtonNames[m]);
      if (b == nullptr) {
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

void PopUpManager::SetBuyMode(BuyMode mode) {
  buyMode = mode;
  BuyModeSetting::Save(mode);
  ColourModeSwitches();
  UpdateUI();
}

void PopUpManager::ColourModeSwitches() {
  for (const auto& images : modeImages_) {
    for (std::size_t m = 0; m < images.size(); ++m) {
      if (images[m] != nullptr)
        images[m]->color = static_cast<BuyMode>(m) == buyMode ? Customization::selectedModeColor
                                                              : Customization::unselectedModeColor;
    }
  }
}

void PopUpManager::SetUpQueueCells() {
  GameObject* cellTemplate = Template(queuePopUp);
  if (cellTemplate == nullptr) return;
  for (int k = 0; k < kQueueCellCount; ++k) {
    GameObject* cell = TableCells::Copy(cellTemplate, k, kGateColumns, "GateCell" + std::to_string(k));
    queueCells[static_cast<std::size_t>(k)] = cell;
    queueRows_[static_cast<std::size_t>(k)] = UpgradeRow::Find(cell);
    OnClick(queueRows_[static_cast<std::size_t>(k)], [this, k] {
      QueueBundleModel* bundle = ShownQueueBundle();
      UpgradableDouble* gate = bundle != nullptr ? At(bundle->items, k) : nullptr;
      if (gate == nullptr || wallet_ == nullptr) return OnQueueBundleUpgrade(k);
      BuyPlanned(BulkPurchase::Plan(*gate, buyMode, wallet_->money, true),
                 [this, k] { OnQueueBundleUpgrade(k); });
    });
    cell->SetActive(false);
  }
  cellTemplate->SetActive(false);
  if (GameItemsDataManager* catalogue = GameItemsDataManager::Instance()) {
    for (const QueueBundleModel& bundle : catalogue->queueBundels) {
      if (bundle.items.size() > static_cast<std::size_t>(kQueueCellCount))
        Log::Error("Reception \"" + bundle._uniqueId + "\" has " + std::to_string(bundle.items.size()) +
                   " gates; the pop-up shows the first " + std::to_string(kQueueCellCount));
    }
  }
}

void PopUpManager::WireClose(GameObject* popUp, void (PopUpManager::*close)()) {
  if (Button* b = Found<Button>(popUp, "CloseButton")) {
    b->onClick.Subscribe([this, close] { (this->*close)(); });
  } else if (popUp != nullptr) {
    Log::Error("Pop-up \"" + popUp->name + "\" has no \"CloseButton\"");
  }
}

void PopUpManager::OnDestroy() {
  if (!isInstance_) return;
  if (wallet_ != nullptr && MoneyManager::InstanceOrNull() == wallet_)
    wallet_->MoneyChangedAction.Unsubscribe(moneyToken_);
  wallet_ = nullptr;
  if (PopUpStack* stack = PopUpStack::InstanceOrNull()) {
    for (const bool* request : {&isShowingUpScenario, &isShowingUpSpawner, &isShowingUpQueneBundle})
      stack->Remove(request);
  }
}

void PopUpManager::OnKeyDown(std::string_view key) {
  const PopUpStack* stack = PopUpStack::InstanceOrNull();
  if (!isInstance_ || stack == nullptr || stack->Top() != &isShowingUpScenario) return;
  static constexpr std::array<std::string_view, 4> kRowKeys{"1", "2", "3", "4"};
  for (std::size_t row = 0; row < kRowKeys.size(); ++row) {
    // The row's button, so the buying mode applies as it does to a tap.
    if (key == kRowKeys[row] && rows_[row].button != nullptr) rows_[row].button->onClick.Raise();
  }
  if (key == "Left") OnLeftScenario();
  if (key == "Right") OnRightScenario();
}

// --- opening and closing -------------------------------------------------------------------

void PopUpManager::Refused() {
  if (ClickManager* taps = ClickManager::InstanceOrNull()) taps->isShowFinished = taps->blockingPopUps() == 0;
}

void PopUpManager::ShowUpScenario(int index) {
  GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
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

bool PopUpManager::CanPresentSomething() const {
  return isFinished && !isShowingUpScenario && !isShowingUpSpawner && !isShowingUpQueneBundle;
}

// --- drawing -------------------------------------------------------------------------------

ScenarioModel* PopUpManager::ShownScenario() const {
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

void PopUpManager::UpdateUI() {
  if (isFinished || wallet_ == nullptr) return;
  const MoneyUnit& money = wallet_->money;
  if (ScenarioModel* area = ShownScenario(); isShowingUpScenario && area != nullptr)
    DrawScenario(*area, money);
  if (SpawnerModel* spawner = ShownSpawner(); isShowingUpSpawner && spawner != nullptr)
    DrawSpawner(*spawner, money);
  if (QueueBundleModel* bundle = ShownQueueBundle(); isShowingUpQueneBundle && bundle != nullptr)
    DrawQueueBundle(*bundle, money);
}

void PopUpManager::DrawScenario(const ScenarioModel& area, const MoneyUnit& money) {
  UpgradeRow::SetText(scenarioDescriptionLabel, area.description);
  UpgradeRow::SetText(priceInfoLabel, Formatter::StringFormat(MoneyUnit::Init(area.value.GetValue(), 0)));
  UpgradeRow::SetText(speedInfoLabel, Formatter::StringSecondsFormat(area.speed.GetValue()));
  UpgradeRow::SetText(capacityInfoLabel, Counted(area.capacity.GetLevel(), " soldier", " soldiers"));
  UpgradeRow::SetText(queueInfoLabel, Counted(area.queueSize.GetLevel(), " space", " spaces"));
  const int level = area.value.level;
  const int bandStart = (level - 1) / kBandLevels * kBandLevels;
  UpgradeRow::SetText(leftLevelLabel, "LVL " + std::to_string(bandStart + 1));
  UpgradeRow::SetText(rightLevelLabel, "LVL " + std::to_string(bandStart + kBandLevels));
  if (levelProgressSlider != nullptr) {
    const int inBand = level % kBandLevels;
    levelProgressSlider->SetValue(inBand == 0 ? 1.0f : static_cast<float>(inBand) / kBandLevels);
  }
  UpgradeRow::SetSprite(scenarioThumbnailImage, area._uniqueId + "_thumb");
  UpgradeRow::SetText(scenarioTitleLabel, area._uniqueId);
  const UpgradablePrimitive* stats[4] = {&area.value, &area.speed, &area.capacity, &area.queueSize};
  for (int k = 0; k < 4; ++k) {
    const UpgradeRow& row = rows_[k];
    const UpgradablePrimitive& stat = *stats[k];
    row.ShowPrice(AreaPlan(area, k).total, money);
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
  frequencyRow_.ShowPrice(BulkPurchase::Plan(spawner.frequency, buyMode, money, true).total, money);
  UpgradeRow::SetText(frequencyRow_.subtitle, LevelText(spawner.frequency.level));
  frequencyRow_.ApplyMaximum(AtMaximum(spawner.frequency));
  seatsRow_.ShowPrice(BulkPurchase::Plan(spawner.level, buyMode, money, false).total, money);
  UpgradeRow::SetText(seatsRow_.subtitle, LevelText(spawner.level.level));
}

void PopUpManager::DrawQueueBundle(const QueueBundleModel& bundle, const MoneyUnit& money) {
  const std::size_t count = std::min(bundle.items.size(), queueRows_.size());
  for (std::size_t i = 0; i < count; ++i) {
    const UpgradableDouble& gate = bundle.items[i];
    queueRows_[i].ShowPrice(BulkPurchase::Plan(gate, buyMode, money, true).total, money);
    queueRows_[i].ApplyMaximum(AtMaximum(gate));
  }
}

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
    const UpgradeRow& cell = queueRows_[i];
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
      cell.ShowPrice(BulkPurchase::Plan(gate, buyMode, money, true).total, money);
      UpgradeRow::SetText(cell.subtitle, Formatter::StringSecondsFormat(gate.GetValue()));
      UpgradeRow::SetText(cell.levelLabel, LevelText(gate.GetLevel()));
      UpgradeRow::SetSprite(cell.thumbnail, "ReceptionIcon");
      offered = static_cast<int>(i) + 1;
    } else if (static_cast<int>(i) == offered) {
      UpgradeRow::Show(cell.queueSpeedPanel, false);
      UpgradeRow::Show(cell.addLabel, true);
      UpgradeRow::SetText(cell.title, "Unlock");
      cell.ShowPrice(BulkPurchase::Plan(gate, buyMode, money, true).total, money);
      UpgradeRow::SetSprite(cell.thumbnail, "AddReception");
    } else {
      UpgradeRow::Show(cell.root, false);
    }
  }
}

// --- buying ------------------------------------------------------------------------------

void PopUpManager::BuyPlanned(const BulkPurchase& plan, const std::function<void()>& single) {
  if (plan.affordable) {
    for (int i = 0; i < plan.levels; ++i)
      single();
  } else if (plan.levels == 1) {
    single();
  } else if (plan.levels > 1) {
    SettingsManager::PlayEffect(SoundEffect::RefusedPurchase);
  }
}

BulkPurchase PopUpManager::AreaPlan(const ScenarioModel& area, int row) const {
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

bool PopUpManager::Buy(UpgradablePrimitive& stat, bool logWhenShort, const std::function<void()>& notify) {
  if (wallet_ == nullptr) return false;
  if (MoneyUnit::Compare(wallet_->money, stat.GetPrice()) < 0) {
    if (logWhenShort) Log::Debug("Not enough money");
    SettingsManager::PlayEffect(SoundEffect::RefusedPurchase);
    return false;
  }
  SettingsManager::PlayEffect(SoundEffect::Purchase);
  wallet_->Spent(stat.GetPrice());
  ++stat.level;
  if (notify) notify();
  stat.RecalculatePrice();
  return true;
}

void PopUpManager::OnPriceUpgrade() {
  if (ScenarioModel* area = ShownScenario(); area != nullptr && Buy(area->value, false)) UpdateUI();
}

void PopUpManager::OnSpeedUpgrade() {
  if (ScenarioModel* area = ShownScenario(); area != nullptr && Buy(area->speed, false)) UpdateUI();
}

void PopUpManager::OnCapacityUpgrade() {
  ScenarioModel* area = ShownScenario();
  if (area != nullptr && Buy(area->capacity, true, [this] { wallet_->ScenarioPathChanged(); })) UpdateUI();
}

void PopUpManager::OnQueueUpgrade() {
  if (ScenarioModel* area = ShownScenario(); area != nullptr && Buy(area->queueSize, false)) UpdateUI();
}

void PopUpManager::OnFrequencySpawnerUpgrade() {
  if (SpawnerModel* spawner = ShownSpawner(); spawner != nullptr && Buy(spawner->frequency, true)) UpdateUI();
}

void PopUpManager::OnLevelSpawnerUpgrade() {
  if (SpawnerModel* spawner = ShownSpawner(); spawner != nullptr && Buy(spawner->level, true)) UpdateUI();
}

void PopUpManager::OnQueueBundleUpgrade(int i) {
  QueueBundleModel* bundle = ShownQueueBundle();
  UpgradableDouble* gate = bundle != nullptr ? At(bundle->items, i) : nullptr;
  if (gate == nullptr) {
    Log::Error("PopUpManager: there is no gate " + std::to_string(i));
    return;
  }
  const auto opened = [this, gate] {
    if (gate->level == 1) wallet_->QueueNumberChanged();
  };
  if (!Buy(*gate, true, opened)) return;
  ResetQueueCells();
  UpdateUI();
}

// --- paging and its animation ------------------------------------------------------------

void PopUpManager::ColourArrows() {
  GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
  const int opened = catalogue != nullptr ? catalogue->numberOfOpenedScenarios : 1;
  if (leftBtnImage != nullptr)
    leftBtnImage->color =
        currentIndex <= 0 ? Customization::disabledArrowColor : Customization::bottomActiveColor;
  if (rightBtnImage != nullptr)
    rightBtnImage->color =
        currentIndex < opened - 1 ? Customization::bottomActiveColor : Customization::disabledArrowColor;
}

void PopUpManager::OnLeftScenario() {
  if (!canMoveSideways) return;
  if (currentIndex > 0) {
    --currentIndex;
    canMoveSideways = false;
    animationCorrectionTimer = 2.1f * tableViewCellTime;
    AnimateLeftMove();
  }
  ColourArrows();
}

void PopUpManager::OnRightScenario() {
  if (!canMoveSideways) return;
  GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
  if (catalogue != nullptr && currentIndex < catalogue->numberOfOpenedScenarios - 1) {
    ++currentIndex;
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
  const float t = tableViewCellTime;
  const auto elements = AnimatedElements();
  for (std::size_t k = 0; k < elements.size(); ++k) {
    GameObject* element = elements[k];
    if (element == nullptr) continue;
    const Vector3 at = pageMoves_.Home(element);
    const Vector3 across{TimedMoves::AcrossScreen(element, static_cast<float>(Screen::width)), 0.0f, 0.0f};
    const float d = kPageDelays[k];
    StartCoroutine(MoveTowards(element, at + across, t, d));
    StartCoroutine(SetPositionWithDelay(element, at - across, t + d));
    StartCoroutine(MoveTowards(element, at, t, t + d));
  }
  StartCoroutine(ResetUI(t));
}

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

Sequence PopUpManager::MoveTowards(GameObject* element, Vector3 target, float duration, float delay) {
  return pageMoves_.MoveTowards(element, target, duration, delay, tableViewsCurve);
}

Sequence PopUpManager::SetPositionWithDelay(GameObject* element, Vector3 target, float delay) {
  return pageMoves_.SetPositionWithDelay(element, target, delay);
}

void PopUpManager::EndPageAnimation() {
  pageMoves_.Finish();
  canMoveSideways = true;
  animationCorrectionTimer = -10.0f;
}

Sequence PopUpManager::ResetUI(float delay) {
  co_await WaitForSeconds{delay};
  UpdateUI();
}

// --- frame step --------------------------------------------------------------------------

void PopUpManager::Update() {
  if (!isInstance_) return;
  const float dt = Time::deltaTime;
  _animationTimePosition += dt;
  _animationSpawnerTimePosition += dt;
  _animationQueueTimePosition += dt;
  if (animationCorrectionTimer >= 0.0f) {
    animationCorrectionTimer -= dt;
    // Snaps every element home, whatever the frame timing did.
    if (animationCorrectionTimer <= 0.0f) EndPageAnimation();
  }
  const SlideUpPopUp::Options options{false, [this] { UpdateUI(); }};
  SlideUpPopUp::Step(scenarioPopUp, _animationTimePosition, isShowingUpScenario, isFinished, showUpCurve,
                     animationSpeed, options);
  SlideUpPopUp::Step(spawnerPopUp, _animationSpawnerTimePosition, isShowingUpSpawner, isFinished, showUpCurve,
                     animationSpeed, options);
  SlideUpPopUp::Step(queuePopUp, _animationQueueTimePosition, isShowingUpQueneBundle, isFinished, showUpCurve,
                     animationSpeed, options);
}

}  // namespace garrison
