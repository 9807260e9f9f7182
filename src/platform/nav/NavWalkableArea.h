#pragma once
// Ground that soldiers walk on: the top of this box joins the navigation mesh.

#include "platform/nav/NavBox.h"

namespace garrison {

class NavWalkableArea : public ComponentT<NavWalkableArea, NavBox> {};

}  // namespace garrison
