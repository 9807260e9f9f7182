/*
 * Checks how a sprite collection is read from its JSON index and looked up by name. Parse() takes
 * index text directly, while Load() takes a path below the content folder. The failure tests mute
 * the console and count captured errors, which separates a bad entry, dropped on its own, from a
 * bad index, which yields no collection. The last test loads the real collections and looks for
 * the sprites the game needs.
 */
#include "platform/ui/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"

namespace garrison {
namespace {

// Fixes the collection name, which shows up in error messages, and the folder put in front of the
// index's image name.
std::unique_ptr<SpriteAtlas> Parse(const std::string& text) {
  return SpriteAtlas::Parse(text, "Images/Test", "/sheets");
}

TEST(SpriteAtlas, ReadsTheIndexInSheetOrder) {
  const auto atlas = Parse(R"({"image": "Test.png", "width": 256, "height": 128,
      "sprites": [{"name": "Coin", "rect": [0, 0, 64, 64]}, {"name": "Gem", "rect": [192, 64, 64, 64]}]})");
  ASSERT_NE(nullptr, atlas);
  EXPECT_EQ("/sheets/Test.png", atlas->imageFile().string());
  ASSERT_EQ(2u, atlas->sprites().size());
  EXPECT_EQ("Gem", atlas->sprites()[1].name);
  const Sprite* gem = atlas->GetSprite("Gem");
  ASSERT_NE(nullptr, gem);
  // Each sprite points back to the collection that holds it.
  EXPECT_EQ(atlas.get(), gem->atlas);
  EXPECT_EQ(192, gem->x);
  EXPECT_EQ(nullptr, atlas->GetSprite("Missing"));
}

TEST(SpriteAtlas, BadEntriesAreReportedAndLeftOut) {
  Log::SetConsoleEnabled(false);
  LogCapture capture;
  // One good entry and eight bad ones. OffTheSheet reaches x = 100 + 64 = 164 on a sheet 128 wide,
  // Huge does not fit a 32-bit integer, and Fractional must be refused rather than rounded. The
  // last two lack a name and are not an object at all.
  const auto atlas = Parse(R"({"image": "Test.png", "width": 128, "height": 128, "sprites": [
      {"name": "Good", "rect": [0, 0, 64, 64]},
      {"name": "OffTheSheet", "rect": [100, 0, 64, 64]},
      {"name": "Negative", "rect": [-1, 0, 10, 10]},
      {"name": "Empty", "rect": [0, 0, 0, 10]},
      {"name": "Huge", "rect": [0, 0, 99999999999, 10]},
      {"name": "Fractional", "rect": [0.5, 0, 10, 10]},
      {"name": "Good", "rect": [64, 64, 64, 64]},
      {"rect": [0, 0, 10, 10]},
      "Junk"]})");
  // Switched back on before the assertions, because a failing ASSERT leaves the test at once and
  // would keep the console muted for later tests.
  Log::SetConsoleEnabled(true);
  ASSERT_NE(nullptr, atlas);
  ASSERT_EQ(1u, atlas->sprites().size());
  EXPECT_EQ(0, atlas->GetSprite("Good")->x);  // the first of two with one name stays
  EXPECT_EQ(8, capture.CountLevel(LogLevel::Error));
  // The number in the message is the entry's position counted from zero, so the second entry is
  // sprite 1.
  EXPECT_TRUE(capture.ContainsFragment("Sprite collection \"Images/Test\", sprite 1 \"OffTheSheet\""));
}

TEST(SpriteAtlas, AnUnusableIndexGivesNoCollection) {
  Log::SetConsoleEnabled(false);
  LogCapture capture;
  // In order: text that does not parse, a root that is not an object, no image, an image path that
  // climbs out of the folder, a zero width, and sprites given as an object instead of an array.
  // Each must log exactly one error.
  const char* cases[] = {
      "not json",
      "[]",
      R"({"width": 1, "height": 1, "sprites": []})",
      R"({"image": "../../etc/passwd", "width": 1, "height": 1, "sprites": []})",
      R"({"image": "Test.png", "width": 0, "height": 1, "sprites": []})",
      R"({"image": "Test.png", "width": 1, "height": 1, "sprites": {}})",
  };
  for (const char* text : cases)
    EXPECT_EQ(nullptr, Parse(text)) << text;
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(6, capture.CountLevel(LogLevel::Error));
}

TEST(SpriteAtlas, PathsOutsideTheContentFolderAreRefused) {
  Log::SetConsoleEnabled(false);
  LogCapture capture;
  EXPECT_EQ(nullptr, SpriteAtlas::Load("../secrets"));
  EXPECT_EQ(nullptr, SpriteAtlas::Load("/etc/hostname"));
  EXPECT_EQ(nullptr, SpriteAtlas::Load("Images/NoSuchCollection"));
  EXPECT_EQ(nullptr, SpriteAtlas::Load("Images/NoSuchCollection"));  // reported once
  Log::SetConsoleEnabled(true);
  // Four loads give three errors, since the repeated path fails silently the second time.
  EXPECT_EQ(3, capture.CountLevel(LogLevel::Error));
}

// The shipped collections hold every sprite the game looks up by name.
TEST(SpriteAtlas, ShippedCollectionsHoldTheGamesSprites) {
  SpriteAtlas::SetContentRoot(GARRISON_TEST_CONTENT_DIR);
  std::vector<std::string> main = {"Airport Tower_thumb", "Command Center_thumb", "ScenarioEarnings",
                                   "ScenarioCapacity",    "ScenarioQueue",        "ReceptionIcon",
                                   "AddReception"};
  for (const char* area : {"Oil Station", "Fuel Pump", "Suburban Area", "Villa Palmera", "Town Hall",
                           "Block 1A", "Central Mosque", "Villa Agata", "Block 1B", "Block 3C", "Block 2C",
                           "Block 1C", "Block 3D", "Villa Rockledge", "Block 2D", "Block 1D"}) {
    main.push_back(std::string(area) + "_thumb");
  }
  const std::vector<std::string> boosts = {"0OfflineEarning", "1MoneyBox",       "2InstaEntry",
                                           "3MorePeople",     "4DoubleTraining", "5Investment"};
  // The boost sprites must be in both the first and the fifth collection, so they join the main
  // list and are also checked alone below.
  main.insert(main.end(), boosts.begin(), boosts.end());

  const SpriteAtlas* first = SpriteAtlas::Load("Images/SpriteAtlas");
  ASSERT_NE(nullptr, first);
  for (const std::string& name : main)
    EXPECT_NE(nullptr, first->GetSprite(name)) << name;
  const SpriteAtlas* fifth = SpriteAtlas::Load("Images/SpriteAtlas5");
  ASSERT_NE(nullptr, fifth);
  for (const std::string& name : boosts)
    EXPECT_NE(nullptr, fifth->GetSprite(name)) << name;
  const SpriteAtlas* second = SpriteAtlas::Load("Images/SpriteAtlas2");
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(9u, second->sprites().size());  // one per big upgrade, in upgrade order
  // Find() is given no collection, yet must return the very same Sprite object, not an equal copy.
  EXPECT_EQ(second->GetSprite("TrainingSpeed"), SpriteAtlas::Find("TrainingSpeed"));
}

}  // namespace
}  // namespace garrison
