/*
 * Loads a single-tile Detour mesh and finds paths on it. Load hands out an object only when both
 * the mesh and its query are ready. CalculatePath snaps the two points to the mesh, searches for a
 * chain of polygons between them and pulls that chain into straight corners. The path keeps both:
 * DetourCrowdWorld takes its ends from the corners and its route from the polygons.
 */
#include "platform/detour/DetourMesh.h"

#include <cstring>

#include "DetourAlloc.h"
#include "DetourCommon.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"

namespace garrison {
namespace {

constexpr int kMaxSearchNodes = 4096;

}  // namespace

// The query points into the mesh, so it goes first. Load's early returns also end here, possibly
// with null members, which Detour's free functions accept.
DetourMesh::~DetourMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::unique_ptr<DetourMesh> DetourMesh::Load(const std::vector<unsigned char>& data, std::string& error) {
  std::unique_ptr<DetourMesh> loaded(new DetourMesh());
  loaded->mesh_ = dtAllocNavMesh();
  loaded->query_ = dtAllocNavMeshQuery();
  if (loaded->mesh_ == nullptr || loaded->query_ == nullptr || data.empty()) {
    error = "no mesh data";
    return nullptr;
  }
  // Detour keeps and frees its own copy.
  auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
  if (copy == nullptr) {
    error = "out of memory";
    return nullptr;
  }
  std::memcpy(copy, data.data(), data.size());
  // The flag makes the mesh free the copy, which is why it comes from dtAlloc. After a failed init
  // it still belongs to this function.
  if (dtStatusFailed(loaded->mesh_->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
    dtFree(copy);
    error = "Detour refused the mesh data";
    return nullptr;
  }
  if (dtStatusFailed(loaded->query_->init(loaded->mesh_, kMaxSearchNodes))) {
    error = "could not prepare path queries";
    return nullptr;
  }
  return loaded;
}

int DetourMesh::polygonCount() const {
  const dtNavMesh* mesh = mesh_;
  const dtMeshTile* tile = mesh->getTile(0);
  return tile != nullptr && tile->header != nullptr ? tile->header->polyCount : 0;
}

void DetourMesh::SetAreaMask(dtQueryFilter& filter, int areaMask) {
  // A polygon passes if it shares at least one of the low 16 bits: mask 5 admits flags 1 and 4,
  // but not 2.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
}

bool DetourMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                               NavMeshPath& path) const {
  path.ClearCorners();
  dtQueryFilter filter;
  SetAreaMask(filter, areaMask);
  const float extents[3] = {kSnapAcross, kSnapUpDown, kSnapAcross};
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  float start[3];
  float end[3];
  query_->findNearestPoly(&source.x, extents, &filter, &startRef, start);
  query_->findNearestPoly(&target.x, extents, &filter, &endRef, end);
  // Both ends are looked up before giving up, so that two bad points are both reported.
  if (startRef == 0) ReportOffMesh("start", source);
  if (endRef == 0) ReportOffMesh("end", target);
  if (startRef == 0 || endRef == 0) return false;

  dtPolyRef polys[kMaxPathPolygons];
  int polyCount = 0;
  const dtStatus status =
      query_->findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMaxPathPolygons);
  if (dtStatusFailed(status) || polyCount == 0) return false;
  // A search that cannot reach the end stops at the closest polygon it found. That counts as
  // failure here, without corners, but the status tells the caller why.
  if (dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef) {
    path.status = NavMeshPathStatus::PathPartial;
    return false;
  }
  float corners[kMaxPathPolygons * 3];
  int cornerCount = 0;
  if (dtStatusFailed(query_->findStraightPath(start, end, polys, polyCount, corners, nullptr, nullptr,
                                              &cornerCount, kMaxPathPolygons)) ||
      cornerCount == 0) {
    return false;
  }
  path.corners.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) {
    path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  }
  path.polygons.assign(polys, polys + polyCount);
  path.status = NavMeshPathStatus::PathComplete;
  return true;
}

}  // namespace garrison
