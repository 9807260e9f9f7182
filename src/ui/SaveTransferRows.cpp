/*
 * Carries a whole save through the clipboard in two steps. A paste is parsed first and held in
 * pasted_, which stays set while the question is open; confirming takes it out, backs up the
 * store, replaces its contents and loads the scene again. Wire has to run first, since it
 * subscribes the buttons and finds the panel and label that the other methods use.
 */
#include "ui/SaveTransferRows.h"

#include <utility>

#include "economy/GameItemsDataManager.h"
#include "platform/Clipboard.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SaveText.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "world/Coordinator.h"

namespace garrison {
namespace {

template <typename T>
T* Found(GameObject* root, const char* name) {
  Transform* found = root->transform()->FindDescendant(name);
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

// The handlers capture this, so the object must stay at its address while the buttons can be
// pressed.
void SaveTransferRows::Wire(GameObject* popUp) {
  if (popUp == nullptr) return;
  const std::pair<const char*, void (SaveTransferRows::*)()> wiring[] = {
      {"CopySaveButton", &SaveTransferRows::OnCopySave},
      {"PasteSaveButton", &SaveTransferRows::OnPasteSave},
      {"ConfirmButton", &SaveTransferRows::OnConfirmPaste},
      {"CancelButton", &SaveTransferRows::OnCancelPaste},
  };
  for (const auto& [name, handler] : wiring) {
    if (Button* b = Found<Button>(popUp, name))
      b->onClick.Subscribe([this, action = handler] { (this->*action)(); });
  }
  if (Transform* confirm = popUp->transform()->FindDescendant("PasteConfirm"))
    confirm_ = confirm->gameObject();
  if (Text* question = confirm_ != nullptr ? Found<Text>(confirm_, "Question") : nullptr)
    question->text = kQuestion;
  messageLabel_ = Found<Text>(popUp, "SaveMessage");
  ShowConfirm(false);
}

void SaveTransferRows::OnCopySave() {
  // The store holds the base as it is now only after a save.
  if (Coordinator* coordinator = Coordinator::InstanceOrNull()) coordinator->SaveGame();
  if (Clipboard::SetText(SaveToClipboardText(PlayerPrefs::Store().All()))) {
    Say("The save is on the clipboard");
  } else {
    Say("The save could not be put on the clipboard");
  }
}

void SaveTransferRows::OnPasteSave() {
  const std::optional<std::string> text = Clipboard::GetText();
  SaveTextRead read = SaveFromClipboardText(text.value_or(""));
  // A failed read returns before pasted_ is touched, so an earlier paste still waiting for its
  // answer is kept.
  if (!read.ok) {
    Say("Nothing was pasted: " + read.error);
    return;
  }
  pasted_ = std::move(read.values);
  Say("");
  ShowConfirm(true);
}

void SaveTransferRows::OnCancelPaste() {
  pasted_.reset();
  ShowConfirm(false);
}

void SaveTransferRows::OnConfirmPaste() {
  if (!pasted_) return;
  // The values leave pasted_ before the backup is tried, so a refused backup leaves nothing
  // pending and a second press does nothing.
  std::map<std::string, PrefValue> values = std::move(*pasted_);
  pasted_.reset();
  ShowConfirm(false);
  PrefsStore& store = PlayerPrefs::Store();
  std::string why;
  const std::optional<std::string> kept = store.KeepBackup(why);
  // No backup name counts as a failure only when why is filled; with why empty the paste goes on
  // without a backup.
  if (!kept && !why.empty()) {
    Say("Nothing was pasted: this base could not be backed up (" + why + ")");
    return;
  }
  Log::Warning("The save is replaced by a pasted one" +
               (kept ? "; the base before it is kept as " + *kept : ""));
  // The base on screen must not write over the pasted one on its way out.
  if (GameItemsDataManager* catalogue = GameItemsDataManager::InstanceOrNull()) catalogue->dontSave = true;
  // Clearing first keeps keys that the pasted save lacks from surviving out of the old one.
  store.DeleteAll();
  for (auto& [key, value] : values)
    store.Set(key, std::move(value));
  PlayerPrefs::Save();
  if (const Scene* scene = SceneManager::Current()) SceneManager::LoadScene(scene->name());
}

void SaveTransferRows::Say(std::string message) {
  message_ = std::move(message);
  // An empty message clears the label and is not logged.
  if (!message_.empty()) Log::Debug(message_);
  if (messageLabel_ != nullptr) messageLabel_->text = message_;
}

void SaveTransferRows::ShowConfirm(bool shown) {
  if (confirm_ != nullptr) confirm_->SetActive(shown);
}

}  // namespace garrison
