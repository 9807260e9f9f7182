/*
 * Runs Recast's stages in order, each reading what the one before produced: heightfield, compact
 * heightfield, regions, contours, polygons and height detail, then Detour's tile data. Agent sizes
 * are turned into whole cells for Recast and passed to Detour in metres. RecastParts owns the
 * intermediate objects, so a stage that fails can simply return a Failure. The settings hash takes
 * no part in the build; it lets a caller tell meshes of different settings apart.
 */
#include "platform/detour/RecastMeshBuilder.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "DetourAlloc.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"

namespace garrison {
namespace {

// Recast's own allocations, released however the build ends.
struct RecastParts {
  // Each pointer starts null and Recast's free functions ignore null, so a build that stops early
  // releases just what it had allocated.
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polyMesh = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polyMesh);
    rcFreePolyMeshDetail(detail);
  }
};

// Leaves `data` empty and the polygon count 0; a non-empty `error` is what marks the failure.
RecastMeshBuilder::Result Failure(std::string error) {
  RecastMeshBuilder::Result result;
  result.error = std::move(error);
  return result;
}

}  // namespace

// Hashes the raw bytes of the six floats, which lie in the array without padding. A setting added
// to the struct must be added to this array too, or meshes built with different values of it would
// share a key. The constants fixed inside Build are not covered, so changing one of them leaves
// the keys as they were.
std::uint64_t NavBuildSettings::Hash() const {
  const float values[] = {cellSize, cellHeight, agentRadius, agentHeight, agentMaxClimb, agentMaxSlope};
  std::uint64_t hash = 1469598103934665603ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(values);
  for (std::size_t i = 0; i < sizeof values; ++i) {
    hash = (hash ^ bytes[i]) * 1099511628211ull;
  }
  return hash;
}

RecastMeshBuilder::Result RecastMeshBuilder::Build(const NavGeometry& geometry,
                                                   const NavBuildSettings& settings) {
  if (!geometry.HasGround()) return Failure("the scene has no walkable ground (no active NavWalkableArea)");

  // False turns off Recast's logging and timers; failures are known here by return values alone.
  rcContext context(false);
  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.agentMaxSlope;
  // Each rounding takes the stricter side: headroom and radius go up to whole cells, climb goes
  // down. With the defaults, 2.0 / 0.05 gives 40 cells of height, 0.4 / 0.05 gives 8 of climb and
  // 0.3 / 0.3 gives 1 of radius.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
  config.maxSimplificationError = 1.3f;
  // Region sizes are counted in cells: at 0.3 m a cell, 64 cells are 5.76 square metres and 400
  // cells are 36. Smaller islands are dropped, and regions below the second size are merged into
  // neighbours where possible.
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  config.maxVertsPerPoly = 6;
  // Unlike the region sizes, the detail distances are in metres: 1.8 and 0.05 with the defaults.
  config.detailSampleDist = 6.0f * config.cs;
  config.detailSampleMaxError = 1.0f * config.ch;

  const float* verts = geometry.vertices.data();
  const int vertCount = static_cast<int>(geometry.vertices.size() / 3);
  const int* tris = geometry.triangles.data();
  const int triCount = geometry.TriangleCount();
  rcCalcBounds(verts, vertCount, config.bmin, config.bmax);
  // Surfaces round up to the next cell; a hair's shift keeps a surface that
  // lies exactly on a cell boundary (ground at y = 0) from going a whole
  // cell up for float noise.
  config.bmin[1] += 0.01f * config.ch;
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  // Widened before multiplying, since the product of two ints could overflow. A grid of 8000 by
  // 8000 cells just passes, which is 2400 m a side at the default cell size.
  if (config.width <= 0 || config.height <= 0 ||
      static_cast<long long>(config.width) * config.height > 64'000'000) {
    return Failure("the walkable ground is too large for one navigation tile");
  }

  RecastParts parts;
  parts.solid = rcAllocHeightfield();
  if (parts.solid == nullptr || !rcCreateHeightfield(&context, *parts.solid, config.width, config.height,
                                                     config.bmin, config.bmax, config.cs, config.ch)) {
    return Failure("out of memory for the heightfield");
  }
  // Ground first, obstacles after: where the two overlap, the obstacle's
  // unwalkable top wins.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_NULL_AREA);
  std::vector<int> groundTris;
  std::vector<int> obstacleTris;
  for (int t = 0; t < triCount; ++t) {
    auto& into = geometry.ground[static_cast<std::size_t>(t)] != 0 ? groundTris : obstacleTris;
    // Copies the three vertex indices of the triangle, so both lists still point into the one
    // shared vertex array: triangle 2 is entries 6 to 8.
    into.insert(into.end(), tris + 3 * t, tris + 3 * t + 3);
  }
  const int groundCount = static_cast<int>(groundTris.size() / 3);
  // Sets the area of triangles within the slope limit and leaves the others at RC_NULL_AREA, so
  // steep ground is still rasterized as solid but not as walkable.
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, verts, vertCount, groundTris.data(),
                          groundCount, areas.data());
  if (!rcRasterizeTriangles(&context, verts, vertCount, groundTris.data(), areas.data(), groundCount,
                            *parts.solid, config.walkableClimb)) {
    return Failure("could not rasterize the walkable ground");
  }
  // The array is reused for the obstacles; without the reset they would inherit the walkable marks
  // of the ground triangles.
  std::fill(areas.begin(), areas.end(), RC_NULL_AREA);
  const int obstacleCount = static_cast<int>(obstacleTris.size() / 3);
  if (obstacleCount > 0 &&
      !rcRasterizeTriangles(&context, verts, vertCount, obstacleTris.data(), areas.data(), obstacleCount,
                            *parts.solid, config.walkableClimb)) {
    return Failure("could not rasterize the obstacles");
  }
  // This filter can make a low span walkable again when it is within climbing height of walkable
  // ground, so it runs before the two that take walkability away at ledges and under low ceilings.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *parts.solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.solid);

  parts.compact = rcAllocCompactHeightfield();
  if (parts.compact == nullptr ||
      !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *parts.solid,
                                 *parts.compact)) {
    return Failure("could not build the compact heightfield");
  }
  // Marked before the erosion, so that walkers keep their radius from
  // obstacles as they do from edges.
  for (const NavVolume& volume : geometry.obstacles) {
    std::vector<float> outline;
    // The footprint's y is the world's z. The height in each point is only a filler, as Recast
    // takes the vertical range from the two limits passed below.
    for (const Vector2& p : volume.footprint)
      outline.insert(outline.end(), {p.x, volume.bottom, p.y});
    // The range reaches one climb below the volume and one cell above it, to catch floors beside
    // its base and on its rounded-up top. A volume from 0 to 1 m blocks floors from -0.4 to 1.05 m
    // with the defaults.
    rcMarkConvexPolyArea(&context, outline.data(), static_cast<int>(volume.footprint.size()),
                         volume.bottom - settings.agentMaxClimb, volume.top + config.ch, RC_NULL_AREA,
                         *parts.compact);
  }
  if (config.walkableRadius > 0 && !rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact)) {
    return Failure("could not erode the walkable area");
  }
  // The regions are grown from the distance field, so it must be built first. The border size is 0
  // because a single tile has no neighbours to match.
  if (!rcBuildDistanceField(&context, *parts.compact) ||
      !rcBuildRegions(&context, *parts.compact, 0, config.minRegionArea, config.mergeRegionArea)) {
    return Failure("could not build the walkable regions");
  }
  parts.contours = rcAllocContourSet();
  if (parts.contours == nullptr || !rcBuildContours(&context, *parts.compact, config.maxSimplificationError,
                                                    config.maxEdgeLen, *parts.contours)) {
    return Failure("could not trace the walkable contours");
  }
  parts.polyMesh = rcAllocPolyMesh();
  if (parts.polyMesh == nullptr ||
      !rcBuildPolyMesh(&context, *parts.contours, config.maxVertsPerPoly, *parts.polyMesh)) {
    return Failure("could not build the polygon mesh");
  }
  parts.detail = rcAllocPolyMeshDetail();
  if (parts.detail == nullptr ||
      !rcBuildPolyMeshDetail(&context, *parts.polyMesh, *parts.compact, config.detailSampleDist,
                             config.detailSampleMaxError, *parts.detail)) {
    return Failure("could not build the height detail");
  }
  rcPolyMesh& mesh = *parts.polyMesh;
  if (mesh.npolys == 0) return Failure("no walkable ground is left once obstacles and edges are kept clear");
  // Polygons store vertex indices in 16 bits, with 0xffff marking an unused slot, so that value
  // cannot be a vertex.
  if (mesh.nverts >= 0xffff) return Failure("the navigation mesh has too many vertices for one tile");
  // Area 0 is the ground; its flag is the bit an area mask selects it with.
  for (int i = 0; i < mesh.npolys; ++i) {
    if (mesh.areas[i] == RC_WALKABLE_AREA) mesh.areas[i] = 0;
    // A Detour filter passes a polygon only if they share a flag bit, so a polygon left with flags
    // 0 would never be walked on.
    mesh.flags[i] = 1;
  }

  dtNavMeshCreateParams params{};
  params.verts = mesh.verts;
  params.vertCount = mesh.nverts;
  params.polys = mesh.polys;
  params.polyAreas = mesh.areas;
  params.polyFlags = mesh.flags;
  params.polyCount = mesh.npolys;
  params.nvp = mesh.nvp;
  params.detailMeshes = parts.detail->meshes;
  params.detailVerts = parts.detail->verts;
  params.detailVertsCount = parts.detail->nverts;
  params.detailTris = parts.detail->tris;
  params.detailTriCount = parts.detail->ntris;
  // Detour wants these in metres, so they come from the settings and not from the cell counts in
  // `config`.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, mesh.bmin);
  rcVcopy(params.bmax, mesh.bmax);
  // The polygon vertices are stored as cell counts from bmin; Detour needs the cell sizes to turn
  // them back into positions.
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  unsigned char* raw = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &raw, &size)) return Failure("Detour refused the built mesh");
  Result result;
  // Copied out because the buffer belongs to Detour's allocator and has to go back through dtFree.
  result.data.assign(raw, raw + size);
  result.polygonCount = mesh.npolys;
  dtFree(raw);
  return result;
}

}  // namespace garrison
