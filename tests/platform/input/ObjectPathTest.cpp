/*
 * Checks how a slash-separated path of names picks one object out of a scene. The fixture's tree
 * holds three objects called ActionButton, so a path has to tell them apart by their ancestors.
 * Tests parse text through Path, then ask Matches about a single object or let Resolve search the
 * scene. Resolve gives back either the object or a null with an error text meant to help the
 * script's writer.
 */
#include "platform/input/ObjectPath.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/SceneTestSupport.h"

namespace garrison {
namespace {

// A pop-up with rows inside layout groups, and two areas with a button each.
class ObjectPathTest : public SceneTest {
 protected:
  // Make takes the parent second. The tree is ScenarioPopUp/Layout/Rows with ValueCell and
  // SpeedCell, each holding an ActionButton, and Scenarios with Oil Station, which holds a third
  // one, and Fuel Pump, which has none.
  ObjectPathTest() {
    GameObject* popUp = Make("ScenarioPopUp");
    GameObject* rows = Make("Rows", Make("Layout", popUp));
    valueButton = Make("ActionButton", Make("ValueCell", rows));
    speedButton = Make("ActionButton", Make("SpeedCell", rows));
    GameObject* areas = Make("Scenarios");
    oil = Make("Oil Station", areas);
    Make("ActionButton", oil);
    Make("Fuel Pump", areas);
  }

  ObjectPath Path(const char* text) {
    std::string error;
    std::optional<ObjectPath> path = ObjectPath::Parse(text, &error);
    EXPECT_TRUE(path.has_value()) << error;
    return *path;
  }

  GameObject* valueButton;
  GameObject* speedButton;
  GameObject* oil;
};

TEST_F(ObjectPathTest, EarlierNamesAreAncestorsInOrderNotNecessarilyParents) {
  struct Case {
    const char* path;
    bool matchesValueButton;
  } cases[] = {
      {"ActionButton", true},
      {"ValueCell/ActionButton", true},
      {"ScenarioPopUp/ValueCell/ActionButton", true},
      {"ScenarioPopUp/Layout/Rows/ValueCell/ActionButton", true},
      {"ScenarioPopUp/ActionButton", true},
      {"ValueCell/ScenarioPopUp/ActionButton", false},  // out of order
      {"SpeedCell/ActionButton", false},
      {"ValueCell", false},  // the last name is the object's own
      {"ActionButton/ValueCell/ActionButton", false},
      {"Scenarios/ActionButton", false},
  };
  // Names may skip levels: "ScenarioPopUp/ActionButton" passes over Layout, Rows and ValueCell.
  // "ActionButton/ValueCell/ActionButton" fails because nothing above ValueCell has that name, and
  // the button cannot stand for its own ancestor.
  for (const Case& c : cases)
    EXPECT_EQ(Path(c.path).Matches(*valueButton), c.matchesValueButton) << c.path;
}

TEST_F(ObjectPathTest, ExactlyOneActiveMatchResolves) {
  const ObjectPath::Resolution found = Path("ValueCell/ActionButton").Resolve(scene);
  EXPECT_EQ(found.object, valueButton);
  EXPECT_TRUE(found.error.empty());

  // The speed row hidden, a name shared by both rows finds only the shown one.
  speedButton->transform()->parent()->gameObject()->SetActive(false);
  // The button's own flag is untouched and its SpeedCell is what was switched off, so Resolve has
  // to go by activity through the parents.
  EXPECT_EQ(Path("ScenarioPopUp/ActionButton").Resolve(scene).object, valueButton);
}

TEST_F(ObjectPathTest, SeveralMatchesAreAnErrorListingThem) {
  const ObjectPath::Resolution found = Path("ScenarioPopUp/ActionButton").Resolve(scene);
  // An ambiguous path gives no object at all, rather than the first one found.
  EXPECT_EQ(found.object, nullptr);
  EXPECT_NE(found.error.find("2 active objects match \"ScenarioPopUp/ActionButton\""), std::string::npos)
      << found.error;
  EXPECT_NE(found.error.find("ScenarioPopUp/Layout/Rows/ValueCell/ActionButton"), std::string::npos);
  EXPECT_NE(found.error.find("ScenarioPopUp/Layout/Rows/SpeedCell/ActionButton"), std::string::npos);
  // The oil button shares the last name but has no ScenarioPopUp above it, so it is not a match to
  // list.
  EXPECT_EQ(found.error.find("Oil Station/ActionButton"), std::string::npos);
}

TEST_F(ObjectPathTest, NoActiveMatchListsTheObjectsOfThatName) {
  valueButton->SetActive(false);
  ObjectPath::Resolution found = Path("ValueCell/ActionButton").Resolve(scene);
  EXPECT_EQ(found.object, nullptr);
  EXPECT_NE(found.error.find("no active object matches \"ValueCell/ActionButton\""), std::string::npos)
      << found.error;
  EXPECT_NE(found.error.find("ScenarioPopUp/Layout/Rows/ValueCell/ActionButton (inactive)"),
            std::string::npos);
  // This one is listed though its ancestors do not fit the path: after a miss, sharing the last
  // name is enough.
  EXPECT_NE(found.error.find("Scenarios/Oil Station/ActionButton"), std::string::npos);

  found = Path("Scenarios/Barracks").Resolve(scene);
  EXPECT_EQ(found.error, "no object is named \"Barracks\"");
}

// Areas take a new name when they start; scripts keep the authored one.
TEST_F(ObjectPathTest, ARenamedObjectAnswersToItsFirstNameToo) {
  oil->name = "ScenarioOil Station";
  EXPECT_EQ(Path("Scenarios/Oil Station").Resolve(scene).object, oil);
  EXPECT_EQ(Path("Scenarios/ScenarioOil Station").Resolve(scene).object, oil);
  // The first name also works for an ancestor in the middle of a path, not just for the object
  // sought.
  EXPECT_EQ(Path("Oil Station/ActionButton").Resolve(scene).object->transform()->parent()->gameObject(), oil);
  // FullPath reports the current name.
  EXPECT_EQ(ObjectPath::FullPath(*oil), "Scenarios/ScenarioOil Station");
}

}  // namespace
}  // namespace garrison
