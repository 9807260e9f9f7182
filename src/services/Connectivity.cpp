/*
 * Holds the source in use as a bare pointer, which its giver must keep alive until it is replaced.
 */
#include "services/Connectivity.h"

namespace garrison {
namespace {

const DesktopConnectivity kDesktop;
const Connectivity* current = nullptr;

}  // namespace

const Connectivity& Connectivity::Current() {
  return current != nullptr ? *current : kDesktop;
}

void Connectivity::Use(const Connectivity* source) {
  current = source;
}

}  // namespace garrison
