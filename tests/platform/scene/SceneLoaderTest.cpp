/*
 * Checks how JSON scene and template files become live objects, and what is reported when a file
 * is wrong. A test writes its files into a ContentDir, then loads them through SceneLoader, checks
 * them without loading, or goes through SceneManager. Mark components record their order number in
 * a shared list as they wake, which shows what woke and when. Good files are compared field by
 * field; broken ones must give an exact message and leave no scene, template library or woken
 * component behind.
 */
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/scene/ContentSceneFactory.h"
#include "platform/scene/SceneTestComponents.h"
#include "platform/scene/TemplateLibrary.h"

namespace garrison::scene_test {
namespace {

class SceneLoaderTest : public ::testing::Test {
 protected:
  // The list is static and outlives a test, so numbers from an earlier test would otherwise show
  // up in this one.
  void SetUp() override { Mark::Woken().clear(); }
  // A new loader for each call, so that nothing but the files in content carries over from one
  // load to the next.
  SceneLoadResult Load(const std::string& name = "Test") const {
    return SceneLoader(TestRegistry(), content.Path()).Load(name);
  }
  // GoogleTest builds a new fixture for each test, so each one starts with its own ContentDir
  // object.
  ContentDir content;
};

// One scene that sets nearly every kind of field. Paths starting with a root's name are looked up
// from the top of the file, while those starting with a dot begin at the object that holds the
// component. Marks are numbered 1 to 4 in file order, but Gate is inactive and Post hangs below
// it, so 2 and 3 must not wake. The value 255 for small is the largest it takes; 256 is among the
// broken cases.
constexpr const char* kFullScene = R"({
  "templates": ["Crate"],
  "objects": [
    {"name": "Base", "layer": 13, "tag": "Bonus", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [
       {"type": "Mark", "order": 1},
       {"type": "Gadget", "flag": true, "count": -7, "small": 255, "speed": 2.5, "precise": 0.125, "label": "hi",
        "mood": "angry", "primitive": 3, "offset": [1, 0, -1], "tint": "#ff8000",
        "target": "Base/Gate", "anchor": "./Gate/Post", "mark": {"ref": "Base/Gate", "component": "Mark"},
        "anything": {"ref": ".", "component": "Shape"},
        "marks": ["./Gate", "Base/Gate/Post"], "prefabs": [{"template": "Crate"}, null],
        "weights": [0.5, 1], "switches": [true, false], "pair": [4, 5],
        "steps": [{"time": 1.5, "label": "go", "mark": "./Gate/../Gate/Post"}]}
     , {"type": "Shape", "primitive": "cone", "size": [1, 2, 3], "color": [0.1, 0.2, 0.3, 0.4]}],
     "children": [
       {"name": "Gate", "active": false, "components": [{"type": "Mark", "order": 2}],
        "children": [{"name": "Post", "components": [{"type": "Mark", "order": 3}]}]}
     ]},
    {"name": "Second", "components": [{"type": "Mark", "order": 4}]}
  ]})";

// Lid is reached once from the root's name and once from the object itself. Both references stay
// inside the template, so a copy has to have both pointed at its own Lid.
constexpr const char* kCrate = R"({"name": "Crate", "components": [
    {"type": "Gadget", "target": "Crate/Lid", "mark": "./Lid"}],
  "children": [{"name": "Lid", "components": [{"type": "Mark", "order": 9}]}]})";

TEST_F(SceneLoaderTest, BuildsObjectsFieldsAndReferencesThenWakesInFileOrder) {
  content.Scene("Test", kFullScene);
  content.Template("Crate", kCrate);
  SceneLoadResult result = Load();
  // Stops the test here with the loader's message, since the scene is dereferenced next.
  ASSERT_FALSE(result.error) << result.error->Text();
  Scene& scene = *result.scene;
  EXPECT_EQ(scene.name(), "Test");

  GameObject* base = scene.Find("Base");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->layer, 13);
  EXPECT_EQ(base->tag, "Bonus");
  EXPECT_EQ(base->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_NEAR(base->transform()->localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(base->transform()->localScale(), Vector3(2, 2, 2));
  // Gate is inactive and Post is inside it, so both are looked up with the call that includes
  // inactive objects.
  GameObject* gate = scene.FindIncludingInactive("Gate");
  GameObject* post = scene.FindIncludingInactive("Post");
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->activeSelf());
  EXPECT_EQ(post->transform()->parent(), gate->transform());

  const auto* g = base->GetComponent<Gadget>();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->flag);
  EXPECT_EQ(g->count, -7);
  EXPECT_EQ(g->small, 255);
  EXPECT_FLOAT_EQ(g->speed, 2.5f);
  EXPECT_DOUBLE_EQ(g->precise, 0.125);
  EXPECT_EQ(g->label, "hi");
  EXPECT_EQ(g->mood, Mood::Angry);
  // An enum may be given by number or by name: 3 is Sphere here, and the Shape below uses the text
  // "cone".
  EXPECT_EQ(g->primitive, ShapePrimitive::Sphere);
  EXPECT_EQ(g->offset, Vector3(1, 0, -1));
  // In "#ff8000" the middle pair is hex 80, or 128 of 255; with no fourth pair, alpha becomes 1.
  EXPECT_EQ(g->tint, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
  // The field's type decides what a path yields: an object here, that object's transform for
  // anchor, and its Mark component for mark.
  EXPECT_EQ(g->target, gate);
  EXPECT_EQ(g->anchor, post->transform());
  EXPECT_EQ(g->mark, gate->GetComponent<Mark>());
  // Shape comes after Gadget in the component list, so a reference must also reach components that
  // stand later in the file.
  EXPECT_EQ(g->anything, base->GetComponent<Shape>());
  EXPECT_EQ(g->marks, (std::vector<Mark*>{gate->GetComponent<Mark>(), post->GetComponent<Mark>()}));
  ASSERT_EQ(g->prefabs.size(), 2u);
  // A null in the list keeps its place, so the positions of the other entries don't shift.
  EXPECT_EQ(g->prefabs[1], nullptr);
  EXPECT_EQ(g->weights, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(g->switches, (std::vector<bool>{true, false}));
  EXPECT_EQ(g->pair, (std::array<int, 2>{4, 5}));
  ASSERT_EQ(g->steps.size(), 1u);
  EXPECT_FLOAT_EQ(g->steps[0].time, 1.5f);
  // The path goes down to Gate, up to Base again and down to Post, so ".." may stand in the middle
  // as well as at the start.
  EXPECT_EQ(g->steps[0].mark, post->GetComponent<Mark>());

  const auto* shape = base->GetComponent<Shape>();
  EXPECT_EQ(shape->primitive, ShapePrimitive::Cone);
  EXPECT_EQ(shape->size, Vector3(1, 2, 3));
  EXPECT_EQ(shape->color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));

  // Only active objects wake, all of them before the load returns, in file order.
  EXPECT_EQ(Mark::Woken(), (std::vector<int>{1, 4}));
}

TEST_F(SceneLoaderTest, TemplatesBecomeSleepingPrototypesThatCopyWithTheirOwnReferences) {
  content.Scene("Test", kFullScene);
  content.Template("Crate", kCrate);
  SceneLoadResult result = Load();
  ASSERT_FALSE(result.error) << result.error->Text();
  Scene& scene = *result.scene;

  // Loading the scene is what brings the library into being; the test never creates one itself.
  TemplateLibrary* library = TemplateLibrary::InstanceOrNull();
  ASSERT_NE(library, nullptr);
  GameObject* crate = library->Get("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(scene.Find("Crate"), nullptr) << "prototypes are not part of the live scene";
  // The field points at the library's prototype itself, not at a copy made for this field.
  EXPECT_EQ(scene.Find("Base")->GetComponent<Gadget>()->prefabs[0], crate);
  EXPECT_EQ(Mark::Woken(), (std::vector<int>{1, 4})) << "the prototype's Mark must not wake";

  GameObject* copy = scene.Instantiate(*crate);
  EXPECT_TRUE(copy->activeInHierarchy());
  // Looked up below the copy, because the checks must tell the copy's Lid from the prototype's,
  // which has the same name.
  GameObject* lid = copy->transform()->Find("Lid")->gameObject();
  EXPECT_EQ(copy->GetComponent<Gadget>()->target, lid);
  EXPECT_EQ(copy->GetComponent<Gadget>()->mark, lid->GetComponent<Mark>());
  // The 9 appears now and not at load: the prototype slept, and instantiating it woke the copy's
  // Mark.
  EXPECT_EQ(Mark::Woken(), (std::vector<int>{1, 4, 9}));

  LogCapture capture;
  // The error is expected, so the console is silenced around it while the capture still counts it.
  // The setting is global and has to be switched back on for later tests.
  Log::SetConsoleEnabled(false);
  EXPECT_EQ(library->Get("Tank"), nullptr);
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(capture.Count("Template \"Tank\" is not loaded"), 1);
}

// One faulty scene and the full text of the error it must produce. The scene is a string rather
// than a literal, because some cases are put together from thousands of repeated characters.
struct BrokenCase {
  const char* what;
  std::string scene;
  std::string error;  // exact; "{dir}" stands for the content folder
  // Text for templates/Crate.json; when null, no template file is written.
  const char* crate = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCase. It prints the short label in place of the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
  *out << c.what;
}

// Messages run from the file to the object's path, then the component and field, then the reason.
// Text that isn't valid JSON adds line and column: the input {"objects": [ has 13 characters, so
// its end is reported at column 14. Offending values are cut short, as with the text of 100000
// letters, of which the opening quote and 36 letters are shown before the dots. An object without
// a name is given by its position, such as children[0]. The comparison is exact, so rewording a
// message in the loader means changing it here too.
const BrokenCase kBroken[] = {
    {"unknown component", R"({"objects": [{"name": "Root", "components": [{"type": "Gizmo"}]}]})",
     "scenes/Broken.json: Root: unknown component \"Gizmo\""},
    {"unknown field", R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "sped": 3}]}]})",
     "scenes/Broken.json: Root: Gadget: unknown field \"sped\""},
    {"unknown object key", R"({"objects": [{"name": "Root", "positon": [0, 0, 0]}]})",
     "scenes/Broken.json: Root: unknown field \"positon\""},
    {"text for a number",
     R"({"objects": [{"name": "Root", "children": [{"name": "Arm", "components": [{"type": "Gadget", "speed": "fast"}]}]}]})",
     "scenes/Broken.json: Root/Arm: Gadget.speed: expected a number, got \"fast\""},
    {"fraction for an integer",
     R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "count": 2.5}]}]})",
     "scenes/Broken.json: Root: Gadget.count: expected a whole number, got 2.5"},
    {"integer too large",
     R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "small": 256}]}]})",
     "scenes/Broken.json: Root: Gadget.small: expected a whole number from 0 to 255, got 256"},
    {"unknown enum name",
     R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "mood": "sleepy"}]}]})",
     "scenes/Broken.json: Root: Gadget.mood: expected one of calm, angry, got \"sleepy\""},
    {"enum number outside it",
     R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "mood": 2}]}]})",
     "scenes/Broken.json: Root: Gadget.mood: expected one of calm, angry, got 2"},
    {"colour channel",
     R"({"objects": [{"name": "Root", "components": [{"type": "Shape", "color": [1, 2, 0]}]}]})",
     "scenes/Broken.json: Root: Shape.color[1]: colour channels run from 0 to 1, got 2"},
    {"short vector", R"({"objects": [{"name": "Root", "position": [1, 2]}]})",
     "scenes/Broken.json: Root: position: expected [x, y, z], got [1,2]"},
    {"nested unknown field",
     R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "steps": [{"tme": 1}]}]}]})",
     "scenes/Broken.json: Root: Gadget.steps[0]: unknown field \"tme\""},
    {"run-time field",
     R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "history": [1]}]}]})",
     "scenes/Broken.json: Root: Gadget.history: cannot be set in a scene"},
    {"reference nowhere",
     R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "target": "Root/Missing"}]}]})",
     "scenes/Broken.json: Root: Gadget.target: reference \"Root/Missing\" points nowhere: \"Root\" has no "
     "child "
     "\"Missing\""},
    {"reference to no root",
     R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "target": "Roof"}]}]})",
     "scenes/Broken.json: Root: Gadget.target: reference \"Roof\" points nowhere: the file has no root "
     "object "
     "\"Roof\""},
    {"reference above the root",
     R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "target": "../Other"}]}]})",
     "scenes/Broken.json: Root: Gadget.target: reference \"../Other\" points nowhere: \"Root\" is a root "
     "object"},
    {"ambiguous reference",
     R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "target": "./Twin"}],
                      "children": [{"name": "Twin"}, {"name": "Twin"}]}]})",
     "scenes/Broken.json: Root: Gadget.target: reference \"./Twin\" is ambiguous: \"Root\" has 2 children "
     "named "
     "\"Twin\""},
    {"reference without the component",
     R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "mark": "."}]}]})",
     "scenes/Broken.json: Root: Gadget.mark: reference \".\": \"Root\" has no component that fits this "
     "field"},
    {"named component missing",
     R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "anything": {"ref": ".", "component": "Mark"}}]}]})",
     "scenes/Broken.json: Root: Gadget.anything: reference \".\": \"Root\" has no Mark component"},
    {"named component of the wrong type",
     R"({"objects": [{"name": "Root", "components": [{"type": "Shape"}, {"type": "Gadget", "mark": {"ref": ".", "component": "Shape"}}]}]})",
     "scenes/Broken.json: Root: Gadget.mark: reference \".\": its Shape component does not fit this field"},
    {"component named for an object field",
     R"({"objects": [{"name": "Root", "components": [{"type": "Mark"}, {"type": "Gadget", "target": {"ref": ".", "component": "Mark"}}]}]})",
     "scenes/Broken.json: Root: Gadget.target: names a component, but the field holds an object"},
    {"missing template",
     R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "prefabs": [{"template": "Tank"}]}]}]})",
     "scenes/Broken.json: Root: Gadget.prefabs[0]: template \"Tank\" not found: no file templates/Tank.json"},
    {"template name leaving the folder",
     R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "target": {"template": "../Broken"}}]}]})",
     "scenes/Broken.json: Root: Gadget.target: \"../Broken\" is not a template name (letters, digits, "
     "spaces, '_' "
     "and '-')"},
    {"broken template", R"({"templates": ["Crate"], "objects": [{"name": "Root"}]})",
     "templates/Crate.json: Crate/Lid: unknown component \"Gizmo\"",
     R"({"name": "Crate", "children": [{"name": "Lid", "components": [{"type": "Gizmo"}]}]})"},
    {"missing required child",
     R"({"objects": [{"name": "Area", "kind": "Scenario", "children": [{"name": "Paths", "children": [{"name": "P"}]},
        {"name": "Queue", "children": [{"name": "WaypointsHolder", "children": [
          {"name": "0"}, {"name": "1"}, {"name": "2"}, {"name": "3"}, {"name": "4"},
          {"name": "5"}, {"name": "6"}, {"name": "7"}, {"name": "8"}, {"name": "9"}]}]}]}]})",
     "scenes/Broken.json: Area: missing child \"Confetties\" (needed by Scenario)"},
    {"too few queue points",
     R"({"objects": [{"name": "Area", "kind": "Scenario", "children": [{"name": "TransportPaths", "children": [{"name": "T"}]},
        {"name": "Queue", "children": [{"name": "WaypointsHolder", "children": [{"name": "0"}, {"name": "1"}]}]}]}]})",
     "scenes/Broken.json: Area: \"Queue/WaypointsHolder\" has 2 children, needs at least 10 (needed by "
     "Scenario)"},
    {"neither kind of path", R"({"objects": [{"name": "Area", "kind": "Scenario"}]})",
     "scenes/Broken.json: Area: missing child \"Paths\" or \"TransportPaths\" (needed by Scenario)"},
    {"required by the component type alone",
     R"({"objects": [{"name": "Area", "components": [{"type": "Scenario"}]}]})",
     "scenes/Broken.json: Area: missing child \"Paths\" or \"TransportPaths\" (needed by Scenario)"},
    {"missing descendant",
     R"({"objects": [{"name": "Tower", "kind": "Spawner", "children": [{"name": "EntryPoints", "children": [{"name": "0"}]},
        {"name": "Paths", "children": [{"name": "InPath"}]}]}]})",
     "scenes/Broken.json: Tower: missing descendant \"OutPath\" (needed by Spawner)"},
    {"missing scene object",
     R"({"objects": [{"name": "Coordinator", "kind": "Coordinator", "children": [{"name": "ExitPoint"}, {"name": "EntryExitPoint"}]}]})",
     "scenes/Broken.json: Coordinator: missing object in the scene: \"Locked___scn\" (needed by "
     "Coordinator)"},
    {"unknown kind", R"({"objects": [{"name": "Root", "kind": "Barracks"}]})",
     "scenes/Broken.json: Root: kind: unknown kind \"Barracks\""},
    {"object without a name", R"({"objects": [{"name": "Root", "children": [{"layer": 1}]}]})",
     "scenes/Broken.json: Root: children[0]: an object needs a \"name\""},
    {"slash in a name", R"({"objects": [{"name": "A/B"}]})",
     "scenes/Broken.json: objects[0]: the name \"A/B\" holds a '/', which paths use"},
    {"layer out of range", R"({"objects": [{"name": "Root", "layer": 32}]})",
     "scenes/Broken.json: Root: layer: layers run from 0 to 31, got 32"},
    {"unknown top-level key", R"({"objets": []})", "scenes/Broken.json: objets: unknown field \"objets\""},
    {"no object list", R"({"templates": []})", "scenes/Broken.json: objects: expected a list of objects"},
    {"not JSON", R"({"objects": [)",
     "scenes/Broken.json: objects[0]: line 1, column 14: invalid JSON: syntax error while parsing value - "
     "unexpected end of input; expected '[', '{', or a literal"},
    {"number past a double", R"({"objects":[{"name":"a","position":[1e400,0,0]}]})",
     "scenes/Broken.json: a: position[0]: line 1, column 42: invalid JSON: number overflow parsing '1e400'"},
    {"number past a double in a component",
     "{\"objects\": [{\"name\": \"Root\", \"children\": [{\"name\": \"Arm\",\n"
     "  \"components\": [{\"type\": \"Mark\"}, {\"type\": \"Gadget\", \"steps\": [{\"time\": -1e999}]}]}]}]}",
     "scenes/Broken.json: Root/Arm: Gadget.steps[0].time: line 2, column 80: invalid JSON: number overflow "
     "parsing '-1e999'"},
    {"bad literal before the name", R"({"objects": [{"name": "Root", "children": [{"active": ture}]}]})",
     "scenes/Broken.json: Root: children[0].active: line 1, column 57: invalid JSON: syntax error while "
     "parsing value - invalid literal; last read: '\"active\": tu'"},
    {"long bad value",
     std::string(R"({"objects": [{"name": "Root", "components": [{"type": "Gadget", "speed": ")") +
         std::string(100000, 'x') + "\"}]}]}",
     "scenes/Broken.json: Root: Gadget.speed: expected a number, got "
     "\"" +
         std::string(36, 'x') + "..."},
    {"deep bad value",
     std::string(R"({"objects": [{"name": "Root", "position": )") + std::string(200, '[') +
         std::string(200, ']') + "}]}",
     "scenes/Broken.json: Root: position: expected [x, y, z], got [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
};

// Takes WithParamInterface and not TestWithParam, which would bring in a second ::testing::Test
// base beside the fixture's.
class BrokenSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneTest, StopsWithItsErrorAndLeavesNothingBehind) {
  const BrokenCase& c = GetParam();
  content.Scene("Broken", c.scene);
  if (c.crate != nullptr) content.Template("Crate", c.crate);
  // Whatever scene is active beforehand, even none, must be active again after the failed load.
  Scene* before = Scene::Active();

  SceneLoadResult result = Load("Broken");
  // Has to be an ASSERT, since the error is dereferenced on the next line.
  ASSERT_TRUE(result.error) << c.what;
  EXPECT_EQ(result.error->Text(), c.error) << c.what;
  EXPECT_EQ(result.scene, nullptr);
  // A scene under construction must not stay active once it is given up, and the same goes for the
  // template library checked next.
  EXPECT_EQ(Scene::Active(), before);
  EXPECT_EQ(TemplateLibrary::InstanceOrNull(), nullptr);
  // Some cases hold valid Mark components beside the fault, so this shows that nothing wakes
  // before the whole file has been accepted.
  EXPECT_TRUE(Mark::Woken().empty());
  // Checking without loading must find the same fault in the same words, so the two ways can't
  // drift apart.
  EXPECT_EQ(SceneLoader(TestRegistry(), content.Path()).CheckScene("Broken")->Text(), c.error);
}

// The generated test names end in the position within the table, so a case inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSceneTest, ::testing::ValuesIn(kBroken));

TEST_F(SceneLoaderTest, NamesThatAreNotPlainFilesAreRefused) {
  const std::string dir = content.Path().string();
  // This name is well formed, so it gets as far as the lookup, and the message tells which folder
  // was searched.
  EXPECT_EQ(Load("Nowhere").error->Text(), "scenes/Nowhere.json: no such file in " + dir);
  // Slashes and dots are not among the allowed characters. The name is refused for its spelling,
  // even though the path would lead back into the scenes folder.
  EXPECT_EQ(Load("../scenes/Test").error->Text(),
            "\"../scenes/Test\" is not a scene name (letters, digits, spaces, '_' and '-')");
  // Templates follow the same rule, with their own word in the message, and an absolute path is
  // refused as well.
  EXPECT_EQ(SceneLoader(TestRegistry(), content.Path()).CheckTemplate("/etc/passwd")->Text(),
            "\"/etc/passwd\" is not a template name (letters, digits, spaces, '_' and '-')");
}

TEST_F(SceneLoaderTest, ObjectsNestedTooDeepAreRefused) {
  std::string deep;
  // Seventy objects go past the limit of 64. Each adds two JSON levels, an object and its children
  // array, so the text is about 143 levels deep and stays below the separate limit of 256 for
  // values.
  for (int i = 0; i < 70; ++i)
    deep += R"({"name": "n", "children": [)";
  deep += R"({"name": "leaf"})";
  // Closes what the first loop opened, so that the text is valid JSON and depth is its one fault.
  for (int i = 0; i < 70; ++i)
    deep += "]}";
  content.Scene("Deep", R"({"objects": [)" + deep + "]}");
  const SceneLoadResult result = Load("Deep");
  ASSERT_TRUE(result.error);
  // Only the reason is looked for, as the full message may also carry the long path of nested
  // names.
  EXPECT_NE(result.error->message.find("objects nest deeper than 64"), std::string::npos);
}

// Fifty thousand levels of nesting once overflowed the stack; the parse
// stops at the limit, and the message stays short.
TEST_F(SceneLoaderTest, DocumentsNestedTooDeepStopTheParseWithAShortMessage) {
  constexpr int kLevels = 50'000;
  const std::string opens(kLevels, '[');
  const std::string closes(kLevels, ']');
  content.Scene("Deep", "{\"objects\":" + opens + closes + "}");
  // The file is Deep but the object in it is Crate, so the expected text must show both. The name
  // stands before the position, so it is already known when the parse stops.
  content.Template("Deep", "{\"name\": \"Crate\", \"position\": " + opens + closes + "}");
  const SceneLoader loader(TestRegistry(), content.Path());
  const struct {
    // Held by value, because each check returns its own optional and the loop below reads them
    // later.
    std::optional<SceneError> error;
    const char* start;
  } cases[] = {
      {loader.CheckScene("Deep"), "scenes/Deep.json: objects"},
      {loader.CheckTemplate("Deep"), "templates/Deep.json: Crate: position"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.error);
    const std::string text = c.error->Text();
    // Start, middle and end are tested separately, which leaves the exact column open.
    EXPECT_TRUE(text.starts_with(c.start)) << text;
    EXPECT_NE(text.find(": line 1, column "), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(": values nest deeper than 256")) << text;
    // A message that spelled out each level would be many thousands of characters long.
    EXPECT_LT(text.size(), 400u) << text;
  }
  // Loading has to refuse the file as checking does, and return no scene.
  EXPECT_FALSE(Load("Deep").scene);
}

TEST_F(SceneLoaderTest, TemplatesAreCheckedOnTheirOwn) {
  content.Template("Crate", kCrate);
  // The path begins with the template's own root, which is found; the fault is the child that
  // doesn't exist below it.
  content.Template("Bad", R"({"name": "Bad", "components": [{"type": "Gadget", "target": "Bad/Nothing"}]})");
  const SceneLoader loader(TestRegistry(), content.Path());
  // An empty optional means that no fault was found.
  EXPECT_FALSE(loader.CheckTemplate("Crate"));
  EXPECT_EQ(loader.CheckTemplate("Bad")->Text(),
            "templates/Bad.json: Bad: Gadget.target: reference \"Bad/Nothing\" points nowhere: \"Bad\" has "
            "no child "
            "\"Nothing\"");
  // Crate holds a Mark on its Lid, so an empty list shows that checking a template wakes nothing.
  EXPECT_TRUE(Mark::Woken().empty());
}

TEST_F(SceneLoaderTest, SceneManagerLoadsByNameAndReportsAFailedLoad) {
  content.Scene("Good", R"({"objects": [{"name": "Root", "components": [{"type": "Mark", "order": 7}]}]})");
  content.Scene("Bad", R"({"objects": [{"name": "Root", "components": [{"type": "Gizmo"}]}]})");
  // Shared ownership lets the factory go on using the registry for as long as it is installed.
  auto registry = std::make_shared<ComponentRegistry>(TestRegistry());
  // The factory is static state of SceneManager, so it would outlast this test if it were not
  // taken out at the end.
  SceneManager::SetFactory(MakeContentSceneFactory(registry, content.Path()));

  // Asking for a scene and loading it are two steps: the request waits until ApplyPendingLoad
  // carries it out and returns whether it worked.
  SceneManager::LoadScene("Good");
  EXPECT_TRUE(SceneManager::ApplyPendingLoad());
  ASSERT_NE(SceneManager::Current(), nullptr);
  EXPECT_EQ(SceneManager::Current()->name(), "Good");
  EXPECT_EQ(Mark::Woken(), (std::vector<int>{7}));

  LogCapture capture;
  Log::SetConsoleEnabled(false);
  // Good is still the current scene at this point, so the checks below also show what a failed
  // load does to the scene before it.
  SceneManager::LoadScene("Bad");
  EXPECT_FALSE(SceneManager::ApplyPendingLoad());
  Log::SetConsoleEnabled(true);
  // The failed load does not fall back to Good; afterwards there is no current scene at all.
  EXPECT_EQ(SceneManager::Current(), nullptr);
  // The caller gets just false, so the reason has to reach the log, once and at error level.
  EXPECT_EQ(capture.Count(LogLevel::Error, "scenes/Bad.json: Root: unknown component \"Gizmo\""), 1);
  // Puts SceneManager back to having neither a scene nor a factory, so later tests don't inherit
  // one bound to this test's content folder.
  SceneManager::Unload();
  SceneManager::SetFactory(nullptr);
}

}  // namespace
}  // namespace garrison::scene_test
