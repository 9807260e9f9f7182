/*
 * Formats the message into a fixed buffer; snprintf cuts a longer text at 159 characters and still
 * terminates it.
 */
#include "platform/nav/NavMesh.h"

#include <cstdio>

#include "platform/Log.h"

namespace garrison {

void NavMesh::ReportOffMesh(const char* end, const Vector3& position) {
  char text[160];
  std::snprintf(text, sizeof text, "Navigation: the path's %s (%.2f, %.2f, %.2f) is off the navigation mesh",
                end, position.x, position.y, position.z);
  Log::Error(text);
}

}  // namespace garrison
