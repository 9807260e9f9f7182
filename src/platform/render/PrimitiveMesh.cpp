#include "platform/render/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace garrison {
namespace {

constexpr int kSegments = 16;  // around the y axis
constexpr int kRings = 8;      // pole to pole on a sphere
constexpr float kPi = std::numbers::pi_v<float>;

using Mesh = std::vector<MeshVertex>;

void Triangle(Mesh& m, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
  m.push_back(a);
  m.push_back(b);
  m.push_back(c);
}
void Quad(Mesh& m, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d) {
  Triangle(m, a, b, c);
  Triangle(m, a, c, d);
}

Mesh Box() {
  Mesh m;
  // Each face: normal, and two axes spanning it with u x v = normal.
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    const glm::vec3 n = f[0], u = f[1] * 0.5f, v = f[2] * 0.5f, c = n * 0.5f;
    Quad(m, {c - u - v, n}, {c + u - v, n}, {c + u + v, n}, {c - u + v, n});
  }
  return m;
}

glm::vec3 Around(int i, float radius, float y) {
  const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// A surface of revolution through rings (radius, y, normal's radial and y
// parts); flat caps are added by the callers that need them.
struct Ring {
  float radius, y, nr, ny;
};
void Revolve(Mesh& m, const std::vector<Ring>& rings) {
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    const Ring& lo = rings[r];
    const Ring& hi = rings[r + 1];
    for (int i = 0; i < kSegments; ++i) {
      auto vertex = [](const Ring& ring, int k) {
        const glm::vec3 p = Around(k, ring.radius, ring.y);
        const glm::vec3 dir = Around(k, 1.0f, 0.0f);
        return MeshVertex{p, glm::normalize(glm::vec3(dir.x * ring.nr, ring.ny, dir.z * ring.nr))};
      };
      // Angles grow from +x towards +z, so (lo i, hi i, hi i+1) faces outwards.
      Quad(m, vertex(lo, i), vertex(hi, i), vertex(hi, i + 1), vertex(lo, i + 1));
    }
  }
}
void Cap(Mesh& m, float radius, float y, bool up) {
  const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
  const glm::vec3 centre(0, y, 0);
  for (int i = 0; i < kSegments; ++i) {
    const MeshVertex a{centre, n}, b{Around(i, radius, y), n}, c{Around(i + 1, radius, y), n};
    if (up) {
      Triangle(m, a, c, b);
    } else {
      Triangle(m, a, b, c);
    }
  }
}

Mesh Cylinder() {
  Mesh m;
  Revolve(m, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}});
  Cap(m, 0.5f, 0.5f, true);
  Cap(m, 0.5f, -0.5f, false);
  return m;
}

Mesh Cone() {
  Mesh m;
  // The side's normal leans up by the slope: radius 0.5 over height 1.
  Revolve(m, {{0.5f, -0.5f, 1, 0.5f}, {0.0001f, 0.5f, 1, 0.5f}});
  Cap(m, 0.5f, -0.5f, false);
  return m;
}

// Half spheres of radius r (in x and z) squashed to `height` in y, centred at y0.
void Dome(std::vector<Ring>& rings, float r, float height, float y0, bool top) {
  for (int k = 0; k <= kRings / 2; ++k) {
    const float a = kPi * 0.5f * static_cast<float>(top ? k : kRings / 2 - k) / (kRings / 2);
    const float s = top ? std::sin(a) : -std::sin(a);
    rings.push_back({r * std::cos(a), y0 + height * s, std::cos(a) / r, s / height});
  }
}

Mesh Sphere() {
  std::vector<Ring> rings;
  Dome(rings, 0.5f, 0.5f, 0.0f, false);
  rings.pop_back();
  Dome(rings, 0.5f, 0.5f, 0.0f, true);
  Mesh m;
  Revolve(m, rings);
  return m;
}

Mesh Capsule() {
  std::vector<Ring> rings;
  Dome(rings, 0.5f, 0.25f, -0.25f, false);
  Dome(rings, 0.5f, 0.25f, 0.25f, true);
  Mesh m;
  Revolve(m, rings);
  return m;
}

}  // namespace

std::vector<MeshVertex> PrimitiveMesh::Build(ShapePrimitive primitive) {
  switch (primitive) {
    case ShapePrimitive::Box:
      return Box();
    case ShapePrimitive::Cylinder:
      return Cylinder();
    case ShapePrimitive::Cone:
      return Cone();
    case ShapePrimitive::Sphere:
      return Sphere();
    case ShapePrimitive::Capsule:
      return Capsule();
  }
  return Box();
}

namespace {

IndexedMesh Indexed(const std::vector<MeshVertex>& triangles) {
  IndexedMesh mesh;
  // Corners are worked out by the same arithmetic wherever they recur, so
  // equal corners are equal to the bit.
  const auto key = [](const MeshVertex& v) {
    return std::array<float, 6>{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
  };
  std::map<std::array<float, 6>, std::uint16_t> seen;
  for (const MeshVertex& v : triangles) {
    const auto [it, added] = seen.emplace(key(v), static_cast<std::uint16_t>(mesh.vertices.size()));
    if (added) mesh.vertices.push_back(v);
    mesh.indices.push_back(it->second);
  }
  return mesh;
}

}  // namespace

IndexedMesh PrimitiveMesh::BuildIndexed(ShapePrimitive primitive) {
  return Indexed(Build(primitive));
}

IndexedMesh PrimitiveMesh::BoxCorners() {
  const std::vector<MeshVertex> faces = Box();  // per face: (a, b, c), (a, c, d)
  IndexedMesh mesh;
  const auto corner = [&](const glm::vec3& p) {
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
      if (mesh.vertices[i].position == p) return static_cast<std::uint16_t>(i);
    }
    mesh.vertices.push_back(MeshVertex{p, glm::normalize(p)});
    return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
  };
  std::array<std::array<std::uint16_t, 4>, 6> quads{};
  for (std::size_t f = 0; f < quads.size(); ++f) {
    for (std::size_t k = 0; k < 3; ++k)
      quads[f][k] = corner(faces[f * 6 + k].position);
    quads[f][3] = corner(faces[f * 6 + 5].position);
  }
  // Each face ends its two triangles at a corner no other face ends at:
  // a corner belongs to three faces, so some choice always leaves one free.
  std::array<int, 6> last{};
  std::array<bool, 8> taken{};
  const auto choose = [&](auto& self, std::size_t f) -> bool {
    if (f == quads.size()) return true;
    for (int k = 0; k < 4; ++k) {
      const std::uint16_t c = quads[f][static_cast<std::size_t>(k)];
      if (taken[c]) continue;
      taken[c] = true;
      last[f] = k;
      if (self(self, f + 1)) return true;
      taken[c] = false;
    }
    return false;
  };
  choose(choose, 0);
  for (std::size_t f = 0; f < quads.size(); ++f) {
    // The quad turned so that the chosen corner comes first; split from
    // it, both triangles, turned again, end there, winding kept.
    std::array<std::uint16_t, 4> q{};
    for (std::size_t k = 0; k < 4; ++k)
      q[k] = quads[f][(k + static_cast<std::size_t>(last[f])) % 4];
    mesh.indices.insert(mesh.indices.end(), {q[1], q[2], q[0], q[2], q[3], q[0]});
    mesh.vertices[q[0]].normal = faces[f * 6].normal;
  }
  return mesh;
}

}  // namespace garrison
