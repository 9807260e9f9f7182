/*
 * Runs the copy and paste of a save through the settings pop-up on the shipped base, with the real
 * clipboard text in between. A paste takes two steps: the text is read first, and only a readable
 * one opens the question; confirming then replaces the base. The tests tell a restart from no
 * restart by whether MoneyManager::Instance() is still the wallet the fixture found at the start.
 */
#include "ui/SaveTransferRows.h"

#include <gtest/gtest.h>

#include "content/ShippedBaseTestSupport.h"
#include "economy/Formatter.h"
#include "platform/Clipboard.h"
#include "platform/SaveBackups.h"
#include "platform/SaveText.h"
#include "ui/SettingsManager.h"
#include "world/Coordinator.h"

namespace garrison {
namespace {

class SaveTransferRowsTest : public ShippedBaseTest {
 protected:
  // Looked up at each call, so no reference to the rows is kept across a restart of the base.
  SaveTransferRows& Rows() { return SettingsManager::Instance()->saveRows; }
};

// Copied, then changed, then pasted back: the base starts again as it was
// when copied, and the base it replaced is kept as a backup.
TEST_F(SaveTransferRowsTest, APastedSaveReplacesTheBaseAfterTheQuestion) {
  // Earned, so the wallet keeps its keys (an amount assigned brings its own).
  wallet->Earned(MoneyUnit::Init(4321.0, 0));
  const MoneyUnit copiedMoney = wallet->money;
  Tap("HUD", "SettingsButton");
  Frames(30);
  Tap("SettingsPopUp", "CopySaveButton");
  EXPECT_EQ(TextOf("SettingsPopUp", "SaveMessage"), "The save is on the clipboard");
  const SaveTextRead copied = SaveFromClipboardText(Clipboard::GetText().value_or(""));
  ASSERT_TRUE(copied.ok) << copied.error;
  EXPECT_EQ(copied.values.at("totalMoney_baseValueval"),
            PrefValue(Formatter::DoubleToString(copiedMoney.value)));

  // Makes the running base differ from the copied one; without it the money check after the paste
  // would prove nothing.
  ASSERT_TRUE(wallet->Spent(MoneyUnit::Init(4000.0, 0)));
  Coordinator::Instance()->SaveGame();
  Tap("SettingsPopUp", "PasteSaveButton");
  EXPECT_TRUE(Child("SettingsPopUp", "PasteConfirm")->activeSelf());
  EXPECT_EQ(TextOf("PasteConfirm", "Question"), "Replace this base with the pasted one?");
  Tap("PasteConfirm", "ConfirmButton");
  Frames(2);
  // The fixture's wallet still holds the old address, so from here the money is read through
  // Instance().
  ASSERT_NE(MoneyManager::Instance(), wallet) << "the base did not start again";
  EXPECT_EQ(MoneyManager::Instance()->money, copiedMoney);
  EXPECT_EQ(ListBackups(dataDir.Path()).size(), 1u);
}

TEST_F(SaveTransferRowsTest, ABadClipboardOrACancelChangesNothing) {
  Tap("HUD", "SettingsButton");
  Frames(30);
  for (const std::string text : {"", "hello", "Z2Fycmlzb24tc2F2ZSAxCg=="}) {
    Clipboard::SetText(text);
    Tap("SettingsPopUp", "PasteSaveButton");
    EXPECT_FALSE(Child("SettingsPopUp", "PasteConfirm")->activeSelf()) << text;
    EXPECT_TRUE(TextOf("SettingsPopUp", "SaveMessage").starts_with("Nothing was pasted: line ")) << text;
  }
  // A good copy this time, so the paste gets as far as the question and Cancel has something to
  // refuse.
  Tap("SettingsPopUp", "CopySaveButton");
  const auto before = PlayerPrefs::Store().All();
  Tap("SettingsPopUp", "PasteSaveButton");
  Tap("PasteConfirm", "CancelButton");
  Frames(2);
  EXPECT_EQ(MoneyManager::Instance(), wallet);
  EXPECT_FALSE(Rows().Confirming());
  EXPECT_EQ(PlayerPrefs::Store().All().size(), before.size());
  EXPECT_TRUE(ListBackups(dataDir.Path()).empty());
}

}  // namespace
}  // namespace garrison
