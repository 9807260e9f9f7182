/*
 * Checks the life of game objects in a scene: finding them in the tree, copying templates,
 * destroying them and waking them. Each fixture builds a small tree, and most tests on hooks
 * attach probes that write every hook call to a shared journal. Take returns the journal as one
 * string and empties it, so each comparison covers only what happened since the last one. Because
 * the strings are compared whole, they fix the order of the hooks as well as their number.
 */
#include "platform/GameObject.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/SceneTestSupport.h"

namespace garrison {
namespace {

// --- hierarchy and finding ---------------------------------------------------

// root ─┬ a ── x ── deep
//       ├ b ── x
//       └ c (inactive) ── hidden
class HierarchyTest : public SceneTest {
 protected:
  // The members below are initialised before this body runs, so c already exists.
  HierarchyTest() { c->SetActive(false); }
  // Members are initialised in the order they are declared, so a parent must stand above its
  // children.
  GameObject* root = Make("root");
  GameObject* a = Make("a", root);
  GameObject* ax = Make("x", a);
  GameObject* deep = Make("deep", ax);
  GameObject* b = Make("b", root);
  GameObject* bx = Make("x", b);
  GameObject* c = Make("c", root);
  GameObject* hidden = Make("hidden", c);
};

// The children come back in the order they were created, the inactive one included. An index of -1
// or 3 gives null.
TEST_F(HierarchyTest, ChildrenKeepTheirOrderAndIndexesOutOfRangeGiveNothing) {
  ASSERT_EQ(root->transform()->childCount(), 3);
  const std::array<GameObject*, 3> order{a, b, c};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(root->transform()->GetChild(i)->gameObject(), order[i]);
  EXPECT_EQ(root->transform()->GetChild(3), nullptr);
  EXPECT_EQ(root->transform()->GetChild(-1), nullptr);
  EXPECT_EQ(ax->transform()->parent(), a->transform());
  EXPECT_EQ(root->transform()->parent(), nullptr);
}

// Each part of the path names a direct child, so \"x\" alone finds nothing from the root while
// \"a/x\" does. Inactive objects are found, and an empty path gives null.
TEST_F(HierarchyTest, FindWalksDirectChildrenAndPaths) {
  const struct {
    const char* path;
    GameObject* expected;
  } cases[] = {
      {"b", b},
      {"a/x", ax},
      {"a/x/deep", deep},
      {"c/hidden", hidden},
      {"x", nullptr},
      {"deep", nullptr},
      {"a/missing", nullptr},
      {"", nullptr},
      {"missing/x", nullptr},
  };
  for (const auto& test : cases) {
    Transform* found = root->transform()->Find(test.path);
    EXPECT_EQ(found != nullptr ? found->gameObject() : nullptr, test.expected) << test.path;
  }
}

// Two objects are called x, and the one under a comes first. The search leaves out the object it
// starts from, so the root does not find itself.
TEST_F(HierarchyTest, FindDescendantSearchesEveryDepthFirstMatchFirst) {
  const struct {
    const char* name;
    GameObject* expected;
  } cases[] = {
      {"deep", deep}, {"x", ax}, {"hidden", hidden}, {"root", nullptr}, {"nobody", nullptr},
  };
  for (const auto& test : cases) {
    Transform* found = root->transform()->FindDescendant(test.name);
    EXPECT_EQ(found != nullptr ? found->gameObject() : nullptr, test.expected) << test.name;
  }
}

// An object counts as inactive through its own switch, as c does, or through an ancestor's, as
// hidden does.
TEST_F(HierarchyTest, SceneFindSkipsInactiveObjectsUnlessAskedToInclude) {
  const struct {
    const char* name;
    GameObject* active;
    GameObject* any;
  } cases[] = {
      {"deep", deep, deep},         {"x", ax, ax}, {"c", nullptr, c}, {"hidden", nullptr, hidden},
      {"nobody", nullptr, nullptr},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(scene.Find(test.name), test.active) << test.name;
    EXPECT_EQ(scene.FindIncludingInactive(test.name), test.any) << test.name;
  }
}

TEST_F(HierarchyTest, ActiveInHierarchyFollowsEveryAncestor) {
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_FALSE(hidden->activeInHierarchy());
  // A new object is switched on itself, but it takes on the inactive state of the parent it is
  // created under.
  EXPECT_FALSE(Make("born-inactive", hidden)->activeInHierarchy());

  // The object's own switch was on all along, so moving it under an active parent is enough to
  // make it active.
  hidden->transform()->SetParent(a->transform());
  EXPECT_TRUE(hidden->activeInHierarchy());
  root->SetActive(false);
  EXPECT_FALSE(deep->activeInHierarchy());
  EXPECT_TRUE(deep->activeSelf());
  root->SetActive(true);
  EXPECT_TRUE(deep->activeInHierarchy());
  EXPECT_FALSE(c->activeInHierarchy()) << "an object switched off itself stays off";
}

// --- copying a template ------------------------------------------------------

struct Route {
  // References one level down, in a plain struct with Fields of its own, so the copy has to follow
  // nested members too.
  Transform* start = nullptr;
  std::vector<GameObject*> stops;
  template <class V>
  void Fields(V& v) {
    v("start", start);
    v("stops", stops);
  }
};

class Linker : public ComponentT<Linker> {
 public:
  // The fields cover the shapes a reference can take: object, transform, component, vector, array
  // and nested struct, besides plain values that hold no reference.
  GameObject* self = nullptr;
  Transform* part = nullptr;
  Linker* partner = nullptr;
  GameObject* outside = nullptr;
  std::vector<Transform*> marks;
  std::array<Linker*, 2> pair{};
  Route route;
  // The elements of a vector<bool> are proxies and not real bools, so code that handles vectors in
  // general has to cope with them.
  std::vector<bool> flags;
  int number = 0;

  // Hands the visitor each member with its name. A new member of this class has to be added here
  // as well to be visited.
  template <class V>
  void Fields(V& v) {
    v("self", self);
    v("part", part);
    v("partner", partner);
    v("outside", outside);
    v("marks", marks);
    v("pair", pair);
    v("route", route);
    v("flags", flags);
    v("number", number);
  }
};

// Templates sit under an inactive, rotated rack, so they never wake and
// their local placement differs from their world placement.
class InstantiateTest : public SceneTest {
 protected:
  // The rack is switched off before the tests add components, so those on the template never wake.
  // Rack and holder differ in position, turn and scale, which lets the tests tell local from world
  // placement.
  InstantiateTest() {
    rack->SetActive(false);
    rack->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    rack->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    soldier->layer = 8;
    soldier->tag = "Soldier";
    soldier->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    soldier->transform()->SetLocalScale(Vector3(1.5f));
    shadow->SetActive(false);
    holder->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    holder->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    holder->transform()->SetLocalScale(Vector3(2.0f));
  }
  GameObject* world = Make("world");
  GameObject* rack = Make("rack");
  GameObject* soldier = Make("soldier", rack);
  GameObject* body = Make("body", soldier);
  GameObject* hat = Make("hat", body);
  GameObject* shadow = Make("shadow", soldier);
  GameObject* holder = Make("holder");
};

TEST_F(InstantiateTest, CopiesTheTreeWithItsComponentsUnderTheParent) {
  // Neither probe writes to the journal here, because the rack above them is inactive.
  AddProbe(soldier, "soldier");
  AddProbe(shadow, "shadow");
  GameObject* copy = scene.Instantiate(*soldier, holder->transform(), false);

  ASSERT_NE(copy, soldier);
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
  EXPECT_EQ(copy->name, "soldier");
  EXPECT_EQ(copy->layer, 8);
  EXPECT_EQ(copy->tag, "Soldier");
  ASSERT_EQ(copy->transform()->childCount(), 2);
  EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name, "body");
  EXPECT_EQ(copy->transform()->GetChild(1)->gameObject()->name, "shadow");
  EXPECT_NE(copy->transform()->Find("body/hat"), nullptr);
  GameObject* copiedShadow = copy->transform()->Find("shadow")->gameObject();
  EXPECT_FALSE(copiedShadow->activeSelf());
  ASSERT_NE(copiedShadow->GetComponent<Probe>(), nullptr);
  // The copied body must hang under the copy and not under the template.
  EXPECT_EQ(body->transform()->childCount(), 1) << "the template is left as it was";

  // The copy wakes at once and starts with the next frame; its inactive
  // part and the template sleep on.
  EXPECT_EQ(Take(), "soldier.Awake soldier.OnEnable");
  // Start waits for the first frame after waking. The shadow's probe is missing from both strings
  // because its object was copied switched off.
  loop.Step(0.02f);
  EXPECT_EQ(Take(), "soldier.Start soldier.Update soldier.LateUpdate");
}

// References to parts of the template must lead to the matching parts of the copy, while world
// lies outside the copied tree and stays the same object.
TEST_F(InstantiateTest, ReferencesInsideTheCopyPointAtTheCopiesAndOthersAreKept) {
  auto* outer = soldier->AddComponent<Linker>();
  auto* inner = body->AddComponent<Linker>();
  outer->self = soldier;
  outer->part = body->transform();
  // Outer and inner point at each other, so one of the two references leads to a component that
  // comes later in the tree.
  outer->partner = inner;
  outer->outside = world;
  // Inside and outside references are mixed in one list, so each element has to be decided by
  // itself.
  outer->marks = {hat->transform(), world->transform()};
  outer->pair = {outer, inner};
  outer->route = {body->transform(), {soldier, world}};
  outer->flags = {true, false};
  outer->number = 7;
  inner->partner = outer;

  GameObject* copy = scene.Instantiate(*soldier, holder->transform(), false);
  auto* copyOuter = copy->GetComponent<Linker>();
  Transform* copyBody = copy->transform()->Find("body");
  auto* copyInner = copyBody->gameObject()->GetComponent<Linker>();
  Transform* copyHat = copyBody->Find("hat");
  // Checked before use, since the comparisons below read through both pointers.
  ASSERT_NE(copyOuter, nullptr);
  ASSERT_NE(copyInner, nullptr);
  ASSERT_NE(copyOuter, outer);

  EXPECT_EQ(copyOuter->self, copy);
  EXPECT_EQ(copyOuter->part, copyBody);
  EXPECT_EQ(copyOuter->partner, copyInner);
  EXPECT_EQ(copyOuter->outside, world);
  EXPECT_EQ(copyOuter->marks, (std::vector<Transform*>{copyHat, world->transform()}));
  EXPECT_EQ(copyOuter->pair, (std::array<Linker*, 2>{copyOuter, copyInner}));
  EXPECT_EQ(copyOuter->route.start, copyBody);
  EXPECT_EQ(copyOuter->route.stops, (std::vector<GameObject*>{copy, world}));
  EXPECT_EQ(copyOuter->flags, (std::vector<bool>{true, false}));
  EXPECT_EQ(copyOuter->number, 7);
  EXPECT_EQ(copyInner->partner, copyOuter);
  EXPECT_EQ(outer->partner, inner) << "the template keeps its own references";
  EXPECT_EQ(inner->partner, outer);
}

// The rack's quarter turn takes the local x of 1 to -1 along z, so the soldier stands at z = 5 - 1
// = 4 in the world.
TEST_F(InstantiateTest, KeepsOrDropsTheWorldPlacement) {
  const Vector3 worldPosition = soldier->transform()->position();
  const Vector3 worldForward = soldier->transform()->forward();
  ASSERT_TRUE(Near({0.0f, 0.0f, 4.0f}, worldPosition));
  ASSERT_TRUE(Near({1.0f, 0.0f, 0.0f}, worldForward));

  Transform* kept = scene.Instantiate(*soldier, holder->transform(), true)->transform();
  EXPECT_TRUE(Near(worldPosition, kept->position()));
  EXPECT_TRUE(Near(worldForward, kept->forward()));
  // The holder scales by 2, so the copy's own scale has to become 0.75 for the total to remain
  // 1.5.
  EXPECT_TRUE(Near(Vector3(1.5f), kept->lossyScale()));

  // Without: the original's local placement, taken relative to the holder.
  Transform* local = scene.Instantiate(*soldier, holder->transform(), false)->transform();
  // The local x of 1 is doubled by the holder's scale and reversed by its half turn: 10 - 2 = 8.
  // The scales multiply to 1.5 * 2 = 3.
  EXPECT_TRUE(Near({1.0f, 0.0f, 0.0f}, local->localPosition()));
  EXPECT_TRUE(Near({8.0f, 0.0f, 0.0f}, local->position()));
  EXPECT_TRUE(Near({0.0f, 0.0f, -1.0f}, local->forward()));
  EXPECT_TRUE(Near(Vector3(3.0f), local->lossyScale()));
}

TEST_F(InstantiateTest, PlacedCopyIsInPlaceWhenItWakes) {
  Vector3 seenPosition{0.0f};
  // The callback is set on the template but runs on the copy, which is why it works through self
  // and not through this pointer.
  Probe* probe = AddProbe(soldier, "soldier");
  AddProbe(soldier, "gear");
  // The copy adds a component while it wakes.
  probe->onAwake = [&](Probe& self) {
    seenPosition = self.transform()->position();
    self.gameObject()->AddComponent<Probe>(&journal, "added");
  };
  const Vector3 spot{3.0f, 0.0f, 3.0f};
  // Position and rotation are given in world space: the copy faces +x although the holder is
  // turned by 180 degrees.
  GameObject* copy = scene.Instantiate(*soldier, spot, math::Euler({0.0f, 90.0f, 0.0f}), holder->transform());

  EXPECT_TRUE(Near(spot, seenPosition));
  EXPECT_TRUE(Near(spot, copy->transform()->position()));
  EXPECT_TRUE(Near({1.0f, 0.0f, 0.0f}, copy->transform()->forward()));
  EXPECT_EQ(copy->GetComponents<Probe>().size(), 3u);
  // The added component wakes inside the soldier's Awake. Gear still wakes exactly once
  // afterwards, though the list of components grew during the walk.
  EXPECT_EQ(Take(), "soldier.Awake added.Awake added.OnEnable soldier.OnEnable gear.Awake gear.OnEnable");
}

// --- destruction ---------------------------------------------------------------

class DestroyTest : public SceneTest {
 protected:
  // The probes are stored in the order U, A, H, O, which the tests use as indexes. One frame is
  // run and its entries dropped, so that Awake, OnEnable and Start do not appear in later
  // comparisons.
  DestroyTest() {
    const std::pair<GameObject*, const char*> labels[] = {{unit, "U"}, {arm, "A"}, {hand, "H"}, {other, "O"}};
    for (const auto& [object, label] : labels)
      probes.push_back(AddProbe(object, label));
    loop.Step(0.02f);
    Take();
  }
  GameObject* unit = Make("unit");
  GameObject* arm = Make("arm", unit);
  GameObject* hand = Make("hand", arm);
  GameObject* other = Make("other");
  std::vector<Probe*> probes;
};

TEST_F(DestroyTest, HappensAtTheEndOfTheFrameAndTakesTheChildren) {
  // Asked for during Update, yet unit and its children still get their LateUpdate in this frame.
  // Removal then goes from parent to child, with OnDisable before OnDestroy on each.
  probes[3]->onUpdate = [this](Probe& self) { self.scene()->Destroy(unit); };
  loop.Step(0.02f);
  EXPECT_EQ(Take(),
            "U.Update A.Update H.Update O.Update U.LateUpdate A.LateUpdate H.LateUpdate O.LateUpdate "
            "U.OnDisable U.OnDestroy A.OnDisable A.OnDestroy H.OnDisable H.OnDestroy");
  EXPECT_EQ(scene.FindIncludingInactive("unit"), nullptr);
  EXPECT_EQ(scene.FindIncludingInactive("hand"), nullptr);
  EXPECT_EQ(scene.ObjectCount(), 1u);

  // Unit is gone by now, so the callback must not pass it on again in the next frame.
  probes[3]->onUpdate = nullptr;
  loop.Step(0.02f);
  EXPECT_EQ(Take(), "O.Update O.LateUpdate");
}

TEST_F(DestroyTest, DestructionAskedForInOnDestroyIsCarriedOutInTheSamePass) {
  probes[0]->onDestroy = [this](Probe& self) { self.scene()->Destroy(other); };
  scene.Destroy(unit);
  // Asking twice has no further effect: each hook appears once below. Until the end of the frame
  // the object can still be found and does not count as destroyed.
  scene.Destroy(unit);
  EXPECT_FALSE(unit->destroyed());
  EXPECT_EQ(scene.Find("unit"), unit);
  // Called without a frame, so no updates mix with the hooks. Other is added to the queue while
  // the queue is being worked through, and goes in the same pass.
  scene.EndOfFrame();
  EXPECT_EQ(scene.ObjectCount(), 0u);
  EXPECT_EQ(
      Take(),
      "U.OnDisable U.OnDestroy A.OnDisable A.OnDestroy H.OnDisable H.OnDestroy O.OnDisable O.OnDestroy");
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
  Probe* second = AddProbe(unit, "U2");
  Take();
  scene.Destroy(probes[0]);
  // The component waiting for destruction is still updated in this frame and goes at its end. U2
  // was added last, so it is stepped after the others.
  loop.Step(0.02f);
  EXPECT_EQ(unit->GetComponent<Probe>(), second);
  EXPECT_EQ(unit->components().size(), 1u);
  EXPECT_EQ(Take(),
            "U2.Start U.Update A.Update H.Update O.Update U2.Update "
            "U.LateUpdate A.LateUpdate H.LateUpdate O.LateUpdate U2.LateUpdate U.OnDisable U.OnDestroy");
}

TEST_F(DestroyTest, ComponentsThatNeverWokeGetNoOnDestroy) {
  GameObject* sleeper = Make("sleeper");
  // Switched off before the probe is added, so that the probe never wakes. It then gets no
  // OnDisable either.
  sleeper->SetActive(false);
  AddProbe(sleeper, "S");
  scene.Destroy(sleeper);
  scene.EndOfFrame();
  EXPECT_EQ(Take(), "");
  EXPECT_EQ(scene.FindIncludingInactive("sleeper"), nullptr);
}

// Hand and the arm's probe are already queued when the whole unit goes at once. Their hooks must
// run only this once, and the next frame's end must pass over the queued entries without touching
// what is gone.
TEST_F(DestroyTest, ImmediateDestructionAfterADeferredOneIsSafe) {
  scene.Destroy(hand);
  scene.Destroy(probes[1]);
  scene.DestroyImmediate(unit);
  EXPECT_EQ(scene.ObjectCount(), 1u);
  EXPECT_EQ(Take(), "U.OnDisable U.OnDestroy A.OnDisable A.OnDestroy H.OnDisable H.OnDestroy");
  loop.Step(0.02f);
  EXPECT_EQ(Take(), "O.Update O.LateUpdate");
}

// Waking a child may add objects under its parent while the parent's
// activation is still walking its children.
using ActivationTest = SceneTest;

TEST_F(ActivationTest, ChildThatAddsSiblingsWhileWakingIsSafe) {
  GameObject* parent = Make("parent");
  parent->SetActive(false);
  Probe* spawner = AddProbe(Make("spawner", parent), "spawner");
  AddProbe(Make("sibling", parent), "sibling");
  // The parent is active by now, so each spawned probe wakes as soon as it is added, in the middle
  // of the spawner's Awake.
  spawner->onAwake = [this, parent](Probe&) {
    for (int i = 0; i < 2; ++i)
      AddProbe(Make("spawned", parent), "spawned");
  };
  parent->SetActive(true);
  // The spawner, the sibling and two spawned objects. The journal below shows that the walk wakes
  // neither of the spawned ones a second time and still reaches the sibling.
  EXPECT_EQ(parent->transform()->childCount(), 4);
  EXPECT_EQ(Take(),
            "spawner.Awake spawned.Awake spawned.OnEnable spawned.Awake spawned.OnEnable spawner.OnEnable "
            "sibling.Awake sibling.OnEnable");
}

}  // namespace
}  // namespace garrison
