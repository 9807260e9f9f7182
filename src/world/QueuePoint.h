#pragma once
// One place in a line of soldiers.

#include "world/Waypoint.h"

namespace garrison {

class QueuePoint : public ComponentT<QueuePoint, Waypoint> {};

}  // namespace garrison
