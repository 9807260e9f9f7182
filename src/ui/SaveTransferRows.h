#pragma once
// The settings pop-up's "Copy save" and "Paste save" rows: the whole save,
// as the compact text of an export, to and from the clipboard, so a base
// moves to another machine or into a bug report. A paste is checked whole
// first, then asked about ("Replace this base with the pasted one?"); once
// confirmed, the current save is backed up, replaced in one commit, and the
// base starts again from the pasted one.
//
// The rows are found in the pop-up by name: "CopySaveButton",
// "PasteSaveButton", the hidden panel "PasteConfirm" with its "Question",
// "ConfirmButton" and "CancelButton", and the label "SaveMessage", which
// says what the last copy or paste did.

#include <map>
#include <optional>
#include <string>

#include "platform/Prefs.h"

namespace garrison {

class GameObject;
class Text;

class SaveTransferRows {
 public:
  static constexpr const char* kQuestion = "Replace this base with the pasted one?";

  // Wires the buttons under the pop-up; rows it does not find are left out.
  void Wire(GameObject* popUp);

  void OnCopySave();
  void OnPasteSave();
  void OnConfirmPaste();
  void OnCancelPaste();

  bool Confirming() const { return pasted_.has_value(); }
  const std::string& Message() const { return message_; }

 private:
  void Say(std::string message);
  void ShowConfirm(bool shown);

  GameObject* confirm_ = nullptr;
  Text* messageLabel_ = nullptr;
  std::string message_;
  std::optional<std::map<std::string, PrefValue>> pasted_;
};

}  // namespace garrison
