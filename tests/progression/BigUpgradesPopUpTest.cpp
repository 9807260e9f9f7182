/*
 * Drives the big-upgrades pop-up from its widgets: clicks are raised on the buy buttons, and
 * levels, gems, labels and colours are read back. SetUp authors one template cell, from which the
 * manager makes a cell per upgrade, and the tests find a cell by its upgrade index and a part by
 * its name. A purchase therefore runs from the button's event through the manager to the wallet
 * and back to the cell's texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/Customization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/BigUpgradesManager.h"
#include "progression/EconomyTestSupport.h"

namespace garrison {
namespace {

// The pop-up as the scene authors it: a cell template with the parts the
// manager fills, and the close button.
class BigUpgradesPopUpTest : public EconomyTest {
 protected:
  // Builds a level scene of its own and runs no base SetUp. The manager's bigUpgradesPopUp has to
  // be set before FinishLoading, and one frame is played so that the tests find the cells ready.
  void SetUp() override {
    scene = std::make_unique<Scene>("LevelScene");
    scene->BeginLoading();
    GameObject* managers = scene->CreateGameObject("Managers");
    catalogue = managers->AddComponent<GameItemsDataManager>();
    wallet = managers->AddComponent<MoneyManager>();
    GameObject* popUp = scene->CreateGameObject("BigUpgradesPopUp");
    GameObject* cell = Make("TableCellPanel", popUp);
    cell->AddComponent<RectTransform>()->SetSizeDelta({280, 160});
    // The tests look these parts up again by name in each built cell, so a name changed here must
    // change there too.
    for (const char* label : {"Title", "Subtitle", "UpgradeLevel"})
      Make(label, cell)->AddComponent<Text>();
    Make("UpgradeImage", cell)->AddComponent<Image>();
    Make("Slider", cell)->AddComponent<Slider>();
    GameObject* buy = Make("ActionButton", cell);
    buy->AddComponent<Image>();
    buy->AddComponent<Button>();
    Make("UpgradePrice", buy)->AddComponent<Text>();
    Make("CloseButton", popUp)->AddComponent<Button>();
    bigUpgrades = managers->AddComponent<BigUpgradesManager>();
    bigUpgrades->bigUpgradesPopUp = popUp;
    scene->FinishLoading();
    FrameLoop(scene.get()).Step(1.0f / 60.0f);
  }

  GameObject* Make(const std::string& name, GameObject* parent) {
    return scene->CreateGameObject(name, parent->transform());
  }
  GameObject* Cell(int i) const { return bigUpgrades->upgradesCells.at(static_cast<std::size_t>(i)); }
  template <class T>
  T* Part(int i, const char* name) const {
    // The part has to exist: the result of the search by name is used without a null check.
    return Cell(i)->transform()->FindDescendant(name)->gameObject()->GetComponent<T>();
  }
  // Raises the click event itself, so no pointer or hit test takes part.
  void Buy(int i) { Part<Button>(i, "ActionButton")->onClick.Raise(); }
};

TEST_F(BigUpgradesPopUpTest, AFreshGameShowsNineEmptyCellsAtTheirFirstPrices) {
  // Both tables are indexed by BigUpgradeType, in the same order as the cells.
  const int firstPrices[] = {15, 15, 12, 20, 14, 2, 2, 6, 6};
  const char* sprites[] = {"TrainingValue",   "TrainingSpeed", "HumanoidSpeed", "BusSpeed", "ReceptionSpeed",
                           "GraduationBonus", "InvestorBonus", "BusSeats",      "BonusBox"};
  for (int i = 0; i < BigUpgradesManager::kUpgradeCount; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(Cell(i), nullptr);
    EXPECT_EQ(Cell(i)->name, "BigUpgradeCell" + std::to_string(i));
    // Cell 7 holds the bus seats, which are counted in whole seats and so carry no percent sign.
    EXPECT_EQ(Part<Text>(i, "UpgradeLevel")->text, i == 7 ? "+0" : "+0%");
    EXPECT_EQ(Part<Slider>(i, "Slider")->value, 0.0f);
    EXPECT_EQ(Part<Text>(i, "UpgradePrice")->text, std::to_string(firstPrices[i]));
    EXPECT_EQ(Part<Text>(i, "Title")->text, Customization::UpgradeTitleFor(static_cast<BigUpgradeType>(i)));
    EXPECT_EQ(Part<Image>(i, "UpgradeImage")->sprite, sprites[i]);
  }
  // The template stays in the pop-up beside its copies, but hidden.
  EXPECT_FALSE(
      bigUpgrades->bigUpgradesPopUp->transform()->Find("TableCellPanel")->gameObject()->activeSelf());
}

TEST_F(BigUpgradesPopUpTest, PurchasesCostTheirGemPrices) {
  // Exactly enough for the whole test: 15 for the first training level leaves 26, and three seats
  // at 6 + 8 + 12 use up the rest.
  wallet->EarnedGems(41);
  Buy(0);
  EXPECT_EQ(bigUpgrades->levels[0], 1);
  EXPECT_EQ(wallet->gems, 26) << "15 for the first level";
  EXPECT_EQ(Part<Text>(0, "UpgradeLevel")->text, "+5%");
  EXPECT_EQ(Part<Text>(0, "UpgradePrice")->text, "20");
  for (int k = 0; k < 3; ++k)
    Buy(7);
  EXPECT_EQ(wallet->gems, 0) << "seats cost 6 + 8 + 12";
  EXPECT_EQ(Part<Text>(7, "UpgradeLevel")->text, "+3");

  // The capture starts after the paid purchases, so the one message counted belongs to the refused
  // fourth seat.
  LogCapture capture;
  Buy(7);
  EXPECT_EQ(capture.Count("Not enough money"), 1);
  EXPECT_EQ(bigUpgrades->levels[7], 3);
  EXPECT_EQ(wallet->gems, 0);
}

TEST_F(BigUpgradesPopUpTest, TheBuyButtonIsGreyUntilThePriceIsThere) {
  // One gem short of the first price of 15, then exactly the price, which is already enough.
  const struct {
    int gems;
    Color color;
  } cases[] = {{14, Customization::inactiveBtnColor}, {15, Color{}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gems);
    // Writing the gems directly bypasses the wallet's own methods, so the cells are refreshed by
    // hand.
    wallet->gems = c.gems;
    bigUpgrades->UpdateUI();
    EXPECT_EQ(Part<Image>(0, "ActionButton")->color, c.color);
  }
}

TEST_F(BigUpgradesPopUpTest, TheTwentiethLevelFillsTheCellAndEndsThePurchases) {
  // One level below the top, so a single purchase reaches 20 of 20: the slider reads 1, the label
  // 20 * 5 = 100 %, and 1000 - 650 leaves 350 gems.
  bigUpgrades->levels[1] = 19;
  wallet->EarnedGems(1000);
  Buy(1);
  EXPECT_EQ(bigUpgrades->levels[1], 20);
  EXPECT_EQ(wallet->gems, 350);
  EXPECT_EQ(Part<Slider>(1, "Slider")->value, 1.0f);
  EXPECT_EQ(Part<Text>(1, "UpgradeLevel")->text, "+100%");
  EXPECT_FALSE(Part<Button>(1, "ActionButton")->gameObject()->activeSelf());
  EXPECT_EQ(Part<Text>(1, "UpgradePrice")->text, "650") << "the last price stays";

  LogCapture capture;
  // The button is hidden by now, so the handler is called directly. A full upgrade takes no more
  // gems, and index 9, one past the last upgrade, is logged and changes nothing.
  bigUpgrades->OnUpgrade(1);
  bigUpgrades->OnUpgrade(9);
  EXPECT_EQ(bigUpgrades->levels[1], 20);
  EXPECT_EQ(wallet->gems, 350);
  EXPECT_EQ(capture.Count("BigUpgradesManager: no big upgrade 9"), 1);
}

}  // namespace
}  // namespace garrison
