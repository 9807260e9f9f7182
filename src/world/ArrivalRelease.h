#pragma once
// Puts one soldier from the pool on the base, at a drop-off marker, and hands
// it to the coordinator. The airplanes and the supply transport both bring
// soldiers this way, so both count toward the same arrivals.

#include <vector>

namespace garrison {

class Transform;

// `index` picks the marker (wrapping); with no markers the soldier appears at
// `fallback`. Nothing happens when the pool has no free soldier.
void ReleaseArrival(const std::vector<Transform*>& dropOffs, int index, const Transform& fallback);

}  // namespace garrison
