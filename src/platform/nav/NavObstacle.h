#pragma once
// Something soldiers walk around: nothing under or inside this box is
// walkable, and walkers keep their radius away from it.

#include "platform/nav/NavBox.h"

namespace garrison {

class NavObstacle : public ComponentT<NavObstacle, NavBox> {};

}  // namespace garrison
