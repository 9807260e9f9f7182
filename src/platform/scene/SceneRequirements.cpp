/*
 * Checks the tree of specs for the parts each kind of object must have, before any scene object
 * exists. Check walks from the roots down; CheckKind finds the row in kTable for an object's kind
 * and component types, and CheckPart locates each part and counts its children. The first part
 * that fails throws SceneLoadFailure, which ends the walk.
 */
#include "platform/scene/SceneRequirements.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/scene/SceneError.h"

namespace garrison {
namespace {

using Where = RequiredPart::Where;

// One closed and one open look per training area, in catalogue order.
constexpr int kTrainingAreas = 16;
// An area's queue grows to ten places; each needs its own point.
constexpr int kAreaQueuePoints = 10;

// The exits must be direct children, but the two holders of area looks may sit anywhere in the
// file. Each holder needs at least 16 children.
constexpr std::array kCoordinator{
    RequiredPart{Where::Child, "ExitPoint"},
    RequiredPart{Where::Child, "EntryExitPoint"},
    RequiredPart{Where::Scene, "Locked___scn", {}, kTrainingAreas},
    RequiredPart{Where::Scene, "OPEN", {}, kTrainingAreas},
};
// "Queue" is listed ahead of the path through it, so when it is absent the error names "Queue"
// itself and not the longer path.
constexpr std::array kScenario{
    RequiredPart{Where::Child, "Paths", "TransportPaths", 1},
    RequiredPart{Where::Child, "Queue"},
    RequiredPart{Where::Child, "Queue/WaypointsHolder", {}, kAreaQueuePoints},
    RequiredPart{Where::Child, "Confetties", {}, 1},
};
// Same path as in kScenario, but one waypoint is enough here instead of ten.
constexpr std::array kScenarioQueue{
    RequiredPart{Where::Child, "Queue"},
    RequiredPart{Where::Child, "Queue/WaypointsHolder", {}, 1},
};
constexpr std::array kQueuesBundle{
    RequiredPart{Where::Child, "EntryPoints", {}, 1},
};
// "EntryPoints" has to be a direct child, while the two paths may lie at any depth.
constexpr std::array kSpawner{
    RequiredPart{Where::Child, "EntryPoints", {}, 1},
    RequiredPart{Where::Descendant, "InPath"},
    RequiredPart{Where::Descendant, "OutPath"},
};
// The stage's spaces sit under "Spaces"; a stage without one cannot take a graduate.
constexpr std::array kVisitorsPool{
    RequiredPart{Where::Child, "Spaces", {}, 1},
    RequiredPart{Where::Child, "Confetties"},
};
constexpr std::array kInvestorBonusManager{
    RequiredPart{Where::Descendant, "InPath"},
    RequiredPart{Where::Descendant, "OutPath"},
    RequiredPart{Where::Descendant, "InvestorParticles"},
};
constexpr std::array kAdditionalStudentsManager{
    RequiredPart{Where::Child, "EntryPoints", {}, 1},
    RequiredPart{Where::Descendant, "InPath"},
    RequiredPart{Where::Descendant, "OutPath"},
};
// The achievements pop-up copies its cells from the template and draws them by these names.
constexpr std::array kAchievementsPopUp{
    RequiredPart{Where::Descendant, "CloseButton"},
    RequiredPart{Where::Descendant, "TableCellPanel"},
    RequiredPart{Where::Descendant, "Title"},
    RequiredPart{Where::Descendant, "Subtitle"},
    RequiredPart{Where::Descendant, "AchievementLevelLabel"},
    RequiredPart{Where::Descendant, "Slider"},
    RequiredPart{Where::Descendant, "NumberOfGems"},
    RequiredPart{Where::Descendant, "ActionButton"},
};
// Paths and lines keep their points under "WaypointsHolder"; every one needs a point.
constexpr std::array kWaypointChain{
    RequiredPart{Where::Child, "WaypointsHolder", {}, 1},
};

// Rows only point at the arrays above, which therefore need static storage. Find takes the first
// row with a matching name, so a second row for the same kind would never be used.
constexpr std::array kTable{
    KindRequirements{"Coordinator", kCoordinator},
    KindRequirements{"Scenario", kScenario},
    KindRequirements{"ScenarioQueue", kScenarioQueue},
    KindRequirements{"QueuesBundle", kQueuesBundle},
    KindRequirements{"Spawner", kSpawner},
    KindRequirements{"VisitorsPool", kVisitorsPool},
    KindRequirements{"InvestorBonusManager", kInvestorBonusManager},
    KindRequirements{"AdditionalStudentsManager", kAdditionalStudentsManager},
    KindRequirements{"AchievementsPopUp", kAchievementsPopUp},
    KindRequirements{"PathCoordinator", kWaypointChain},
    KindRequirements{"TransportCoordinator", kWaypointChain},
    KindRequirements{"QueueCoordinator", kWaypointChain},
};

// Looks one level down only; among children of the same name the first in file order wins.
const ObjectSpec* Child(const ObjectSpec& object, std::string_view name) {
  for (const auto& child : object.children) {
    if (child->name == name) return child.get();
  }
  return nullptr;
}

// Follows one name per pass. For "Queue/WaypointsHolder" the first pass steps to "Queue" and
// leaves "WaypointsHolder"; the second finds no slash, takes the whole rest and empties the path.
// A missing step gives null at once, and an empty path gives the object itself.
const ObjectSpec* ChildPath(const ObjectSpec& object, std::string_view path) {
  const ObjectSpec* at = &object;
  while (at != nullptr && !path.empty()) {
    const std::size_t slash = path.find('/');
    at = Child(*at, path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

// Searches depth first and leaves out the object itself. A match deep inside the first child is
// returned before a second child that carries the name directly.
const ObjectSpec* Descendant(const ObjectSpec& object, std::string_view name) {
  for (const auto& child : object.children) {
    if (child->name == name) return child.get();
    if (const ObjectSpec* found = Descendant(*child, name)) return found;
  }
  return nullptr;
}

// Unlike Descendant, this also accepts the roots themselves. Only the first match is returned, so
// a later object of the same name cannot make up for one with too few children.
const ObjectSpec* Anywhere(const ContentFile& file, std::string_view name) {
  for (const auto& root : file.roots) {
    if (root->name == name) return root.get();
    if (const ObjectSpec* found = Descendant(*root, name)) return found;
  }
  return nullptr;
}

const ObjectSpec* Locate(const ContentFile& file, const ObjectSpec& object, Where where,
                         std::string_view name) {
  switch (where) {
    case Where::Child:
      return ChildPath(object, name);
    case Where::Descendant:
      return Descendant(object, name);
    case Where::Scene:
      return Anywhere(file, name);
  }
  return nullptr;
}

std::string Quoted(std::string_view name) {
  std::string quoted(1, '"');
  quoted += name;
  quoted += '"';
  return quoted;
}

void CheckPart(const ContentFile& file, const ObjectSpec& object, std::string_view kind,
               const RequiredPart& part) {
  std::string_view name = part.name;
  const ObjectSpec* found = Locate(file, object, part.where, name);
  // The alternative is tried only when the first name is absent. A "Paths" with no children fails
  // even if "TransportPaths" has some. Changing name keeps the count message below on the part
  // actually found.
  if (found == nullptr && !part.alternative.empty()) {
    name = part.alternative;
    found = Locate(file, object, part.where, name);
  }
  const std::string neededBy = " (needed by " + std::string(kind) + ")";
  if (found == nullptr) {
    std::string names = Quoted(part.name);
    if (!part.alternative.empty()) names += " or " + Quoted(part.alternative);
    const char* what = part.where == Where::Child        ? "missing child "
                       : part.where == Where::Descendant ? "missing descendant "
                                                         : "missing object in the scene: ";
    throw SceneLoadFailure(SceneError{file.file, object.path, {}, what + names + neededBy});
  }
  // Only direct children count, and a minimum of 0 asks just that the part exists. Nine waypoints
  // for a Scenario give: "Queue/WaypointsHolder" has 9 children, needs at least 10 (needed by
  // Scenario).
  const int count = static_cast<int>(found->children.size());
  if (count < part.minChildren) {
    throw SceneLoadFailure(SceneError{file.file,
                                      object.path,
                                      {},
                                      Quoted(name) + " has " + std::to_string(count) +
                                          (count == 1 ? " child" : " children") + ", needs at least " +
                                          std::to_string(part.minChildren) + neededBy});
  }
}

// A name without a row passes unchecked, as most component types have none.
void CheckKind(const ContentFile& file, const ObjectSpec& object, std::string_view kind) {
  if (const KindRequirements* row = SceneRequirements::Find(kind)) {
    for (const RequiredPart& part : row->parts)
      CheckPart(file, object, row->kind, part);
  }
}

void CheckObject(const ContentFile& file, const ObjectSpec& object) {
  if (!object.kind.empty()) CheckKind(file, object, object.kind);
  for (const auto& component : object.components) {
    // An object whose marker equals its component's type is checked once, not twice; with
    // different names both rows apply.
    if (component.type != object.kind) CheckKind(file, object, component.type);
  }
  for (const auto& child : object.children)
    CheckObject(file, *child);
}

}  // namespace

std::span<const KindRequirements> SceneRequirements::Table() {
  return kTable;
}

// The match is exact and case-sensitive. The pointer leads into the constant table, so callers may
// keep it; null means nothing is required of that kind.
const KindRequirements* SceneRequirements::Find(std::string_view kind) {
  const auto it =
      std::find_if(kTable.begin(), kTable.end(), [&](const KindRequirements& k) { return k.kind == kind; });
  return it != kTable.end() ? &*it : nullptr;
}

void SceneRequirements::Check(const ContentFile& file) {
  for (const auto& root : file.roots)
    CheckObject(file, *root);
}

}  // namespace garrison
