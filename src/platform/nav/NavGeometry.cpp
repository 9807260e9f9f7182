/*
 * Turns box corners into the flat arrays a navigation mesh is built from. A box appends its
 * vertices, two triangles per face and one ground flag per triangle, so these arrays must grow
 * together. A box that is not walkable also leaves a convex outline with a height range. The hash
 * reads it all in insertion order, so the same boxes added in another order normally give another
 * key.
 */
#include "platform/nav/NavGeometry.h"

#include <algorithm>
#include <cstring>

namespace garrison {
namespace {

// Each face of the box as corner indices, wound so that its normal points
// out of the box (the mesh builder reads a triangle's upward normal as
// ground it may walk on).
constexpr std::array<std::array<int, 4>, 6> kFaces{{
    {0, 4, 6, 2},  // -x
    {1, 3, 7, 5},  // +x
    {0, 1, 5, 4},  // -y
    {2, 6, 7, 3},  // +y
    {0, 2, 3, 1},  // -z
    {4, 5, 7, 6},  // +z
}};

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero when the three lie
// on one line.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Monotone chain over (x, z).
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
  std::sort(points.begin(), points.end(),
            [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vector2> hull(points.size() * 2);
  std::size_t k = 0;
  // Popping on zero as well as on right turns drops duplicates and points along an edge. An
  // upright box has each (x, z) twice, so 4 of its 8 points remain.
  for (const Vector2& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) {
      --k;
    }
    hull[k++] = p;
  }
  // Keeps the upper chain from popping the lower chain's last point, from which it starts.
  const std::size_t lower = k + 1;
  for (auto it = points.rbegin() + 1; it != points.rend(); ++it) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], *it) <= 0.0f) {
      --k;
    }
    hull[k++] = *it;
  }
  // The upper chain ends on the first point again, so that repeat is cut off.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

}  // namespace

void NavGeometry::AddBox(const std::array<Vector3, 8>& corners, bool walkable) {
  // Face indices count from this box's first vertex: with 16 vertices already stored, corner 3
  // becomes vertex 19.
  const int base = static_cast<int>(vertices.size() / 3);
  for (const Vector3& c : corners)
    vertices.insert(vertices.end(), {c.x, c.y, c.z});
  // A mirroring transform turns the box inside out; wind its faces the other way.
  const Vector3 ex = corners[1] - corners[0];
  const Vector3 ey = corners[2] - corners[0];
  const Vector3 ez = corners[4] - corners[0];
  const bool mirrored = glm::dot(glm::cross(ex, ey), ez) < 0.0f;
  for (const auto& f : kFaces) {
    const std::array<int, 6> tris = mirrored ? std::array<int, 6>{f[0], f[2], f[1], f[0], f[3], f[2]}
                                             : std::array<int, 6>{f[0], f[1], f[2], f[0], f[2], f[3]};
    for (int index : tris) {
      triangles.push_back(base + index);
    }
    ground.insert(ground.end(), 2, walkable ? 1 : 0);
  }
  if (walkable) return;
  NavVolume volume;
  std::vector<Vector2> flat;
  volume.bottom = corners[0].y;
  volume.top = corners[0].y;
  for (const Vector3& c : corners) {
    flat.emplace_back(c.x, c.z);
    volume.bottom = std::min(volume.bottom, c.y);
    volume.top = std::max(volume.top, c.y);
  }
  volume.footprint = ConvexHull(std::move(flat));
  // A box whose corners fall on one line seen from above encloses no area, so it leaves only its
  // triangles.
  if (volume.footprint.size() >= 3) obstacles.push_back(std::move(volume));
}

bool NavGeometry::HasGround() const {
  return std::find(ground.begin(), ground.end(), 1) != ground.end();
}

std::uint64_t NavGeometry::Hash() const {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  auto mix = [&hash](const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) {
      hash = (hash ^ p[i]) * 1099511628211ull;
    }
  };
  auto mixVector = [&mix](const auto& items) {
    // The count goes in before the data, so values moved from one array to the next do not give
    // the same byte stream.
    const std::uint64_t count = items.size();
    mix(&count, sizeof count);
    if (!items.empty()) mix(items.data(), items.size() * sizeof(items[0]));
  };
  mixVector(vertices);
  mixVector(triangles);
  mixVector(ground);
  for (const NavVolume& volume : obstacles) {
    mixVector(volume.footprint);
    mix(&volume.bottom, sizeof volume.bottom);
    mix(&volume.top, sizeof volume.top);
  }
  return hash;
}

}  // namespace garrison
