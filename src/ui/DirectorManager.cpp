/*
 * Lists the director's areas as cells and sells them strictly in order. Start copies a cell per
 * area from a template and subscribes to the wallet; ResetQueueCells shows each cell as opened,
 * next or locked from the catalogue's count of opened areas; UpdateUI redraws the prices and the
 * arrow. A tap and the Return key both end in OnQueueBundleUpgrade, which pays, raises the count,
 * redraws, closes the pop-up and then tells the coordinator. That shared count must rise before
 * the redraw, or the cells would show the old state.
 */
#include "ui/DirectorManager.h"

#include <algorithm>
#include <span>
#include <string>

#include "economy/Customization.h"
#include "economy/GameItemsDataManager.h"
#include "economy/MoneyManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PopUpStack.h"
#include "platform/ui/SlideUpPopUp.h"
#include "platform/ui/TableCells.h"
#include "ui/SettingsManager.h"
#include "world/Coordinator.h"
// Complete types for the coordinator's fields, whose reference code this file instantiates.
#include "world/QueuesBundle.h"
#include "world/VisitorsPool.h"
#include "world/Waypoint.h"

namespace garrison {
namespace {

constexpr int kColumns = 4;

// A missing root, descendant or component gives null alike, so a caller checks once.
template <class T>
T* Found(GameObject* root, std::string_view name) {
  if (root == nullptr) return nullptr;
  Transform* found = root->transform()->FindDescendant(name);
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

QueueBundleModel* Model() {
  GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
  return catalogue != nullptr ? &catalogue->director : nullptr;
}

}  // namespace

int DirectorManager::CellsInUse() const {
  const QueueBundleModel* model = Model();
  // Capped so that a longer catalogue never leads past the kCellCount cells; without a catalogue
  // it is 0 and the loops over cells do nothing.
  return model != nullptr ? std::min(static_cast<int>(model->items.size()), kCellCount) : 0;
}

void DirectorManager::Start() {
  if (!isInstance_) return;
  if (directorPopUp == nullptr) {
    Log::Error("DirectorManager: the pop-up root is missing from the scene");
    return;
  }
  directorPopUp->SetActive(true);
  UpgradeRow::Show(availableArrow, false);
  const QueueBundleModel* model = Model();
  if (model == nullptr) return;
  if (model->items.size() > static_cast<std::size_t>(kCellCount))
    Log::Error("DirectorManager: the catalogue has " + std::to_string(model->items.size()) +
               " areas but the Command Center lists at most " + std::to_string(kCellCount) +
               "; the later ones cannot be opened");
  directorRescriptionLabel = Found<Text>(directorPopUp, "DirectorDescriptionLabel");
  UpgradeRow::SetText(directorRescriptionLabel, model->description);
  UpgradeRow::SetSprite(Found<Image>(directorPopUp, "InfoImage"), model->_uniqueId + "_thumb");
  UpgradeRow::SetText(Found<Text>(directorPopUp, "SpawnerTitle"), model->_uniqueId);
  if (Button* close = Found<Button>(directorPopUp, "CloseButton")) {
    close->onClick.Subscribe([this] { onClosePopUp(); });
  } else {
    Log::Error("Pop-up \"" + directorPopUp->name + "\" has no \"CloseButton\"");
  }
  Transform* found = directorPopUp->transform()->FindDescendant("TableCellPanel");
  GameObject* cellTemplate = found != nullptr ? found->gameObject() : nullptr;
  if (cellTemplate == nullptr) Log::Error("Pop-up \"" + directorPopUp->name + "\" has no \"TableCellPanel\"");
  for (int i = 0; i < CellsInUse() && cellTemplate != nullptr; ++i) {
    const auto k = static_cast<std::size_t>(i);
    queueCells[k] = TableCells::Copy(cellTemplate, i, kColumns, "AreaCell" + std::to_string(i));
    rows_[k] = UpgradeRow::Find(queueCells[k]);
    // The index is captured by value, so each button keeps the number of its own area after the
    // loop has moved on.
    if (rows_[k].button != nullptr)
      rows_[k].button->onClick.Subscribe([this, i] { OnQueueBundleUpgrade(i); });
    UpgradeRow::SetSprite(rows_[k].thumbnail, model->items[k].queueName + "_thumb");
  }
  SlideUpPopUp::PlaceHidden(directorPopUp);
  // The template stands for no area itself, so it is hidden once the copies are made.
  if (cellTemplate != nullptr) cellTemplate->SetActive(false);
  wallet_ = MoneyManager::Instance();
  // The callback holds this, so the token is kept for OnDestroy to end the subscription before the
  // object goes.
  if (wallet_ != nullptr) moneyToken_ = wallet_->MoneyChangedAction.Subscribe([this] { UpdateUI(); });
  UpdateUI();
}

void DirectorManager::OnDestroy() {
  if (!isInstance_) return;
  // The wallet may have gone first, so wallet_ is followed only while it is still the live
  // instance.
  if (wallet_ != nullptr && MoneyManager::InstanceOrNull() == wallet_)
    wallet_->MoneyChangedAction.Unsubscribe(moneyToken_);
  wallet_ = nullptr;
  // The stack knows this pop-up by the address of isShowingUpPopUp, so the entry must go before
  // the flag's memory does.
  if (PopUpStack* stack = PopUpStack::InstanceOrNull()) stack->Remove(&isShowingUpPopUp);
}

void DirectorManager::OnClick() {
  ResetQueueCells();
  UpdateUI();
  SlideUpPopUp::Open(directorPopUp, _animationTimePosition, isShowingUpPopUp, [this] { onClosePopUp(); });
}

void DirectorManager::onClosePopUp() {
  SlideUpPopUp::Close(_animationTimePosition, isShowingUpPopUp);
}

void DirectorManager::ResetQueueCells() {
  const QueueBundleModel* model = Model();
  GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
  if (model == nullptr || catalogue == nullptr) return;
  const int n = catalogue->numberOfOpenedScenarios;
  for (int i = 0; i < CellsInUse(); ++i) {
    const UpgradeRow& cell = rows_[static_cast<std::size_t>(i)];
    UpgradeRow::Show(cell.root, true);
    if (i <= n) UpgradeRow::SetText(cell.title, model->items[static_cast<std::size_t>(i)].queueName);
    // With n = 3, cells 0 to 2 are opened and ticked, cell 3 is next and has the buy button and
    // key hint, and cells from 4 on show the lock with their title hidden. When n equals the
    // number of cells, none is next.
    const bool opened = i < n;
    const bool next = i == n;
    UpgradeRow::Show(cell.checkmark, opened);
    UpgradeRow::Show(cell.actionButton, next);
    if (cell.button != nullptr) cell.button->keyHint = next ? "Enter" : "";
    if (opened || next) UpgradeRow::SetColor(cell.title, Customization::unlockedScenarioTextColor);
    UpgradeRow::Show(cell.lock, !opened && !next);
    UpgradeRow::Show(cell.previousArea, !opened && !next);
    if (cell.title != nullptr) UpgradeRow::Show(cell.title->gameObject(), opened || next);
  }
}

void DirectorManager::UpdateUI() {
  const QueueBundleModel* model = Model();
  GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
  if (model == nullptr || catalogue == nullptr || wallet_ == nullptr) return;
  const MoneyUnit& money = wallet_->money;
  bool affordable = false;
  for (int i = 0; i < CellsInUse(); ++i) {
    const MoneyUnit& price = model->items[static_cast<std::size_t>(i)]._currentPrice;
    rows_[static_cast<std::size_t>(i)].ShowPrice(price, money);
    if (MoneyUnit::CanPay(money, price) && i >= catalogue->numberOfOpenedScenarios) {
      UpgradeRow::Show(availableArrow, true);
      affordable = true;
    }
  }
  // Hiding waits until every cell has been looked at, since a later one may still be payable.
  if (!affordable) UpgradeRow::Show(availableArrow, false);
}

void DirectorManager::OnQueueBundleUpgrade(int i) {
  UpgradeRow::Show(availableArrow, false);
  GameItemsDataManager* catalogue = GameItemsDataManager::Instance();
  if (catalogue == nullptr || wallet_ == nullptr) return;
  // Only the next area can be opened: the open count alone says which are open.
  if (i != catalogue->numberOfOpenedScenarios || i >= CellsInUse()) {
    Log::Error("DirectorManager: area " + std::to_string(i) + " is not the next one to open (" +
               std::to_string(catalogue->numberOfOpenedScenarios) + ")");
    return;
  }
  UpgradableDouble& item = catalogue->director.items[static_cast<std::size_t>(i)];
  // This test gives the refusal its sound. Spent below can still say no, and then neither the
  // level nor the count has been raised.
  if (!MoneyUnit::CanPay(wallet_->money, item._currentPrice)) {
    Log::Debug("Not enough money");
    SettingsManager::PlayEffect(SoundEffect::RefusedPurchase);
    return;
  }
  if (!wallet_->Spent(item._currentPrice)) return;
  ++item.level;
  ++catalogue->numberOfOpenedScenarios;
  // Both redraws read the new count: when it goes from 3 to 4, cell 3 gets its tick and cell 4, if
  // there is one, the buy button.
  ResetQueueCells();
  UpdateUI();
  onClosePopUp();
  // i was the count before it rose, so it is the index of the area just opened.
  if (Coordinator* coordinator = Coordinator::Instance()) coordinator->OpenedNewScenario(i);
}

void DirectorManager::OnKeyDown(std::string_view key) {
  const PopUpStack* stack = PopUpStack::InstanceOrNull();
  const GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull();
  // Return counts only while this pop-up is on top of the stack, so one opened above it does not
  // also buy an area here.
  if (!isInstance_ || key != "Return" || stack == nullptr || stack->Top() != &isShowingUpPopUp ||
      catalogue == nullptr)
    return;
  const int next = catalogue->numberOfOpenedScenarios;
  // Once every listed area is open there is no next cell, and the key does nothing.
  if (next >= CellsInUse()) return;
  const UpgradeRow& cell = rows_[static_cast<std::size_t>(next)];
  // Raising the button's own event sends the key through the same checks and payment as a tap.
  if (cell.button != nullptr) cell.button->onClick.Raise();
}

void DirectorManager::Update() {
  if (!isInstance_) return;
  if (availableArrow != nullptr) availableArrow->transform()->Rotate({0.0f, kArrowDegreesPerFrame, 0.0f});
  _animationTimePosition += Time::deltaTime;
  // Due comes second because it records the time whenever it says yes; asked while the pop-up is
  // closed, it would use up the period. After a second or more closed, the first Update with the
  // pop-up showing redraws at once.
  if (isShowingUpPopUp && affordRefresh_.Due(Time::unscaledTime)) {
    std::array<UpgradeRow*, kCellCount> cells{};
    for (std::size_t i = 0; i < rows_.size(); ++i)
      cells[i] = &rows_[i];
    // Pointers to all the rows are gathered, but the span stops at the cells in use, so rows
    // without an area are not drawn.
    AffordRefresh::Draw(std::span<UpgradeRow* const>(cells.data(), static_cast<std::size_t>(CellsInUse())));
  }
  // Kept outside the showing test, so it also runs in the frames after a close, with the flag
  // telling it which state is wanted.
  SlideUpPopUp::Step(directorPopUp, _animationTimePosition, isShowingUpPopUp, isFinished, showUpCurve,
                     animationSpeed, {true, [this] { UpdateUI(); }});
}

}  // namespace garrison
