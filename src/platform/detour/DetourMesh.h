#pragma once
// A navigation mesh held by Detour, with path queries on it.

#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace garrison {

class DetourMesh : public NavMesh {
 public:
  // Longest path, in polygons, that a query returns and a walker follows.
  static constexpr int kMaxPathPolygons = 255;
  // How far (metres, across and up or down) a path's end may lie from the
  // mesh and still be snapped onto it.
  static constexpr float kSnapAcross = 1.0f;
  static constexpr float kSnapUpDown = 2.0f;

  ~DetourMesh() override;
  DetourMesh(const DetourMesh&) = delete;
  DetourMesh& operator=(const DetourMesh&) = delete;

  // From Detour tile data (RecastMeshBuilder's output); null, with the
  // reason in `error`, when Detour does not accept it.
  static std::unique_ptr<DetourMesh> Load(const std::vector<unsigned char>& data, std::string& error);

  bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                     NavMeshPath& path) const override;

  dtNavMesh* detourMesh() const { return mesh_; }
  int polygonCount() const;

  // The filter that passes the areas of `areaMask`.
  static void SetAreaMask(dtQueryFilter& filter, int areaMask);

 private:
  DetourMesh() = default;

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

}  // namespace garrison
