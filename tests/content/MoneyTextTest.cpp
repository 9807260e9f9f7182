// Every amount of money on screen reads through the money display: a base
// far along (an area's value at level 1,001) shows short suffixed amounts,
// never a long run of raw digits.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "content/ShippedBaseTestSupport.h"
#include "platform/Scene.h"
#include "ui/DirectorManager.h"
#include "ui/PopUpManager.h"

namespace garrison {
namespace {

// The longest run of digits in the text.
std::size_t LongestDigitRun(const std::string& text) {
  std::size_t longest = 0, run = 0;
  for (char c : text) {
    run = std::isdigit(static_cast<unsigned char>(c)) != 0 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

class MoneyTextTest : public ShippedBaseTest {};

TEST_F(MoneyTextTest, AnAreaFarAlongShowsItsValueAndPricesWithSuffixes) {
  ScenarioModel& area = catalogue->scenarios[0];
  area.value.level = 1001;
  area.value.RecalculatePrice();
  ASSERT_GT(area.value.GetValue(), 1e15);
  SetMoney(MoneyUnit::Init(5.0, 40));
  PopUpManager* popUps = PopUpManager::Instance();
  const struct {
    const char* root;
    std::function<void()> open, close;
  } cases[] = {
      {"ScenarioPopUp", [&] { popUps->ShowUpScenario(0); }, [&] { popUps->OnCloseScenario(); }},
      {"SpawnerPopUp", [&] { popUps->ShowUpSpawner(0); }, [&] { popUps->OnCloseSpawner(); }},
      {"QueuePopUp", [&] { popUps->ShowUpQueneBundle(0); }, [&] { popUps->OnCloseQueneBundle(); }},
      {"DirectorPopUp", [&] { DirectorManager::Instance()->OnClick(); },
       [&] { DirectorManager::Instance()->onClosePopUp(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.root);
    c.open();
    Frames(60);
    for (const char* layer : {c.root, "HUD"}) {
      for (const Text* text : Named(layer)->GetComponentsInChildren<Text>()) {
        if (!text->gameObject()->activeInHierarchy()) continue;
        EXPECT_LE(LongestDigitRun(text->text), 6u) << text->gameObject()->name << ": " << text->text;
      }
    }
    c.close();
    Frames(60);
  }
  EXPECT_LT(Child("ScenarioPopUp", "PriceInfo")->GetComponent<Text>()->text.size(), 9u);
}

}  // namespace
}  // namespace garrison
