/*
 * Answers path queries with a single segment, provided both ends lie in the same area and the mask
 * includes the ground.
 */
#include "platform/nav/StraightLineNavMesh.h"

namespace garrison {

int StraightLineNavMesh::AreaOf(const Vector3& point) const {
  if (areas_.empty()) return 0;
  for (std::size_t i = 0; i < areas_.size(); ++i) {
    const Area& a = areas_[i];
    // Borders count as inside, and where areas overlap the lowest index wins. Area min and max
    // hold z in their y.
    if (point.x >= a.min.x && point.x <= a.max.x && point.z >= a.min.y && point.z <= a.max.y) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool StraightLineNavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                                        NavMeshPath& path) const {
  path.ClearCorners();
  const int from = AreaOf(source);
  const int to = AreaOf(target);
  // Both ends are checked before returning, so two bad ends give two log entries.
  if (from < 0) ReportOffMesh("start", source);
  if (to < 0) ReportOffMesh("end", target);
  if (from < 0 || to < 0 || (areaMask & (1 << kWalkableArea)) == 0) return false;
  if (from != to) {
    path.status = NavMeshPathStatus::PathPartial;
    return false;
  }
  path.corners = {source, target};
  path.status = NavMeshPathStatus::PathComplete;
  return true;
}

}  // namespace garrison
