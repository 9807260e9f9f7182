/*
 * Finds training areas that walkers cannot reach from the road or can cut across. Gather goes
 * through the scene's JSON tree and flattens it into a Layout of ground rectangles, working out
 * each object's place from its parent's. Problems then lays a grid over those rectangles, marks
 * the cells closed by obstacles and lots, and spreads outward from the roads. An entry point must
 * lie on a cell that this spread reached, while a lot's gate is judged from the obstacles alone.
 * Findings come back as text, in the order the areas were met.
 */
#include "app/EntranceCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <numbers>
#include <optional>

namespace garrison {
namespace {

using nlohmann::json;

constexpr float kCell = 0.5f;        // metres
constexpr float kMargin = 8.0f;      // metres of ground round everything found
constexpr float kWidestGate = 6.0f;  // metres

struct Point {
  float x = 0.0f;
  float z = 0.0f;
};

// A rectangle on the ground, axis-aligned (the base's lots and roads are).
struct Rect {
  Point lo;
  Point hi;
  bool Holds(Point p) const { return p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z; }
};

// Where an object's local point lands on the ground: its parents' places
// and turns about the vertical, which is all the layout uses.
struct Place {
  Point origin;
  float yaw = 0.0f;  // degrees
  // At yaw 90 and origin (0, 0), local (0, 1) lands on (1, 0) and local (1, 0) on (0, -1).
  Point Apply(float x, float z) const {
    const float a = yaw * std::numbers::pi_v<float> / 180.0f;
    // Turning by yaw about +y in the engine's left-handed axes.
    return {origin.x + x * std::cos(a) + z * std::sin(a), origin.z - x * std::sin(a) + z * std::cos(a)};
  }
};

// A missing, short or non-numeric array gives 0 instead of throwing.
float Number(const json& array, std::size_t i) {
  return array.is_array() && array.size() > i && array[i].is_number() ? array[i].get<float>() : 0.0f;
}

// The position is turned by the parent's yaw alone; the object's own turn is added afterwards, for
// its children and shapes. Under a parent at (10, 0) with yaw 90, a position with x 0 and z 2
// lands on (12, 0).
Place ChildPlace(const Place& parent, const json& object) {
  Place place = parent;
  if (const auto it = object.find("position"); it != object.end())
    place.origin = parent.Apply(Number(*it, 0), Number(*it, 2));
  if (const auto it = object.find("rotation"); it != object.end()) place.yaw += Number(*it, 1);
  return place;
}

// A size of 10 by 4 at yaw 90 gives 135 in the test, so it is swapped and spans 4 in x and 10 in
// z; yaw 180 gives 45 and stays as it is.
Rect Footprint(const Place& place, const json& centre, const json& size) {
  const Point c = place.Apply(Number(centre, 0), Number(centre, 2));
  // A quarter turn swaps the sides; the layout turns lots by quarter turns only.
  const bool swapped = std::fmod(std::abs(place.yaw) + 45.0f, 180.0f) > 90.0f;
  const float hx = 0.5f * Number(size, swapped ? 2 : 0);
  const float hz = 0.5f * Number(size, swapped ? 0 : 2);
  return {{c.x - hx, c.z - hz}, {c.x + hx, c.z + hz}};
}

struct Area {
  std::string name;
  Rect lot;
  std::optional<Point> entry;
};

struct Layout {
  std::vector<Area> areas;
  std::vector<Rect> roads;
  std::vector<Rect> obstacles;  // the footprints of the navigation's obstacles
};

// Gives the first match, as a pointer into the object: valid only while that JSON stands
// unchanged.
const json* Component(const json& object, const char* type) {
  const auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return nullptr;
  for (const json& c : *components) {
    if (c.is_object() && c.value("type", "") == type) return &c;
  }
  return nullptr;
}

void Gather(const json& object, const Place& parent, Layout& layout) {
  if (!object.is_object()) return;
  const Place place = ChildPlace(parent, object);
  const std::string name = object.value("name", "");
  if (name == "Roads") {
    for (const json& c : object.value("components", json::array())) {
      if (c.is_object() && c.value("type", "") == "Shape")
        layout.roads.push_back(
            Footprint(place, c.value("center", json::array()), c.value("size", json::array())));
    }
  }
  for (const json& c : object.value("components", json::array())) {
    if (c.is_object() && c.value("type", "") == "NavObstacle")
      layout.obstacles.push_back(
          Footprint(place, c.value("center", json::array()), c.value("size", json::array())));
  }
  if (const json* scenario = Component(object, "Scenario")) {
    Area area{name, {}, std::nullopt};
    const json* collider = Component(object, "Collider");
    // Without a Collider the lot is a single point at the object's place.
    area.lot = collider != nullptr ? Footprint(place, collider->value("center", json::array()),
                                               collider->value("size", json::array()))
                                   : Rect{place.origin, place.origin};
    const std::string entry = scenario->value("entryPoint", "");
    // "./Gate" and "Gate" both name a direct child. Grandchildren are not searched, and of two
    // children with the same name the last one counts.
    const std::string child = entry.rfind("./", 0) == 0 ? entry.substr(2) : entry;
    for (const json& c : object.value("children", json::array())) {
      if (c.is_object() && c.value("name", "") == child) area.entry = ChildPlace(place, c).origin;
    }
    layout.areas.push_back(std::move(area));
  }
  for (const json& c : object.value("children", json::array()))
    Gather(c, place, layout);
}

}  // namespace

// The scene must be a JSON object, as value() throws on anything else. One area can add two lines,
// one for its entry point and one for its fence.
std::vector<std::string> EntranceCheck::Problems(const json& scene) {
  Layout layout;
  for (const json& object : scene.value("objects", json::array()))
    Gather(object, Place{}, layout);
  std::vector<std::string> problems;
  if (layout.areas.empty()) return problems;
  if (layout.roads.empty()) return {"no object named \"Roads\": the areas' entrances cannot be checked"};

  Rect bounds = layout.roads.front();
  const auto grow = [&](const Rect& r) {
    bounds.lo = {std::min(bounds.lo.x, r.lo.x), std::min(bounds.lo.z, r.lo.z)};
    bounds.hi = {std::max(bounds.hi.x, r.hi.x), std::max(bounds.hi.z, r.hi.z)};
  };
  for (const Rect& road : layout.roads)
    grow(road);
  for (const Area& area : layout.areas) {
    grow(area.lot);
    if (area.entry) grow({*area.entry, *area.entry});
  }
  // Free ground outside the outermost lot lets the walk go round it, and gives fencedIn outside
  // cells to compare with. Obstacles do not widen the bounds; one lying beyond them marks no cell.
  bounds.lo = {bounds.lo.x - kMargin, bounds.lo.z - kMargin};
  bounds.hi = {bounds.hi.x + kMargin, bounds.hi.z + kMargin};
  // One more than the number of steps, since both ends get a point: 20 metres make 40 steps and 41
  // columns.
  const int columns = static_cast<int>(std::ceil((bounds.hi.x - bounds.lo.x) / kCell)) + 1;
  const int rows = static_cast<int>(std::ceil((bounds.hi.z - bounds.lo.z) / kCell)) + 1;
  const auto centre = [&](int c, int r) { return Point{bounds.lo.x + kCell * c, bounds.lo.z + kCell * r}; };
  // Picks the nearest cell: with bounds from -8, x 1.3 gives 18.6 and so column 19, whose centre
  // is 1.5.
  const auto cell = [&](Point p) {
    const int c = std::clamp(static_cast<int>(std::lround((p.x - bounds.lo.x) / kCell)), 0, columns - 1);
    const int r = std::clamp(static_cast<int>(std::lround((p.z - bounds.lo.z) / kCell)), 0, rows - 1);
    return static_cast<std::size_t>(r) * columns + c;
  };

  // Walkers cannot stand on an obstacle: a cell half a cell from one is a
  // wall, so that a thin fence still closes the grid.
  std::vector<char> fenced(static_cast<std::size_t>(columns) * rows, 0);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const Point p = centre(c, r);
      fenced[static_cast<std::size_t>(r) * columns + c] =
          std::any_of(layout.obstacles.begin(), layout.obstacles.end(), [&](const Rect& o) {
            // Grown by 0.25 m on each side, even a very thin fence is as wide as the spacing of
            // the cells, so it cannot fall between two lines of them.
            return Rect{{o.lo.x - kCell / 2, o.lo.z - kCell / 2}, {o.hi.x + kCell / 2, o.hi.z + kCell / 2}}
                .Holds(p);
          });
    }
  }

  // Cells on a lot are walls too; the walk starts on every free road cell.
  std::vector<char> blocked(fenced);
  // Set when a cell is queued, not when it is taken out, so a cell enters the queue at most once.
  std::vector<char> reached(blocked.size(), 0);
  std::deque<std::size_t> next;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const Point p = centre(c, r);
      const std::size_t i = static_cast<std::size_t>(r) * columns + c;
      blocked[i] = blocked[i] || std::any_of(layout.areas.begin(), layout.areas.end(),
                                             [&](const Area& a) { return a.lot.Holds(p); });
      if (!blocked[i] && std::any_of(layout.roads.begin(), layout.roads.end(),
                                     [&](const Rect& road) { return road.Holds(p); })) {
        reached[i] = 1;
        next.push_back(i);
      }
    }
  }
  while (!next.empty()) {
    const std::size_t i = next.front();
    next.pop_front();
    const int c = static_cast<int>(i % columns);
    const int r = static_cast<int>(i / columns);
    // Sideways steps only: a diagonal one could slip between two wall cells that touch at a
    // corner.
    for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      if (c + dc < 0 || c + dc >= columns || r + dr < 0 || r + dr >= rows) continue;
      const std::size_t j = static_cast<std::size_t>(r + dr) * columns + (c + dc);
      if (blocked[j] || reached[j]) continue;
      reached[j] = 1;
      next.push_back(j);
    }
  }

  // The navigation walks the shortest way: across any lot whose fence lets
  // walkers in anywhere but one gate. The way in is made of the free cells
  // just inside the lot beside free cells just outside it; it must be one
  // run, no wider than a gate.
  const auto fencedIn = [&](const Rect& lot) {
    // 0 is no gate cell, 1 a gate cell not yet in a run, 2 one already counted.
    std::vector<char> gate(blocked.size(), 0);
    std::vector<std::size_t> found;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const std::size_t i = static_cast<std::size_t>(r) * columns + c;
        if (fenced[i] || !lot.Holds(centre(c, r))) continue;
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          if (c + dc < 0 || c + dc >= columns || r + dr < 0 || r + dr >= rows) continue;
          const std::size_t j = static_cast<std::size_t>(r + dr) * columns + (c + dc);
          // The gate test keeps a corner cell with two free neighbours outside from being counted
          // twice.
          if (!fenced[j] && !lot.Holds(centre(c + dc, r + dr)) && !gate[i]) {
            gate[i] = 1;
            found.push_back(i);
          }
        }
      }
    }
    if (found.empty()) return std::optional<std::string>("its lot has no way in through its fence");
    const std::optional<std::string> open(
        "its lot is open beyond one gate, so soldiers walking past cut across it");
    // The limit is 12 cells: 6 metres of half-metre cells.
    if (found.size() > static_cast<std::size_t>(kWidestGate / kCell)) return open;
    int runs = 0;
    for (const std::size_t start : found) {
      if (gate[start] != 1) continue;
      ++runs;
      std::deque<std::size_t> run{start};
      gate[start] = 2;
      while (!run.empty()) {
        const std::size_t i = run.front();
        run.pop_front();
        const int c = static_cast<int>(i % columns);
        const int r = static_cast<int>(i / columns);
        // Diagonals join here, unlike in the walk, so a gate bent round a fenced corner stays one
        // run.
        for (int dr = -1; dr <= 1; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) {
            if (c + dc < 0 || c + dc >= columns || r + dr < 0 || r + dr >= rows) continue;
            const std::size_t j = static_cast<std::size_t>(r + dr) * columns + (c + dc);
            if (gate[j] != 1) continue;
            gate[j] = 2;
            run.push_back(j);
          }
        }
      }
    }
    return runs == 1 ? std::nullopt : open;
  };

  for (const Area& area : layout.areas) {
    // Every lot blocks the walk, the area's own included, so an entry point has to lie outside its
    // lot to be reached.
    if (!area.entry) {
      problems.push_back(area.name + ": no entry point");
    } else if (!reached[cell(*area.entry)]) {
      problems.push_back(
          area.name + ": its entry point is not reached from the road without crossing another area's lot");
    }
    if (const std::optional<std::string> why = fencedIn(area.lot))
      problems.push_back(area.name + ": " + *why);
  }
  return problems;
}

}  // namespace garrison
