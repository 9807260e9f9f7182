#include "economy/SerializableItem.h"

#include "platform/Log.h"

namespace garrison {

std::string SerializableItem::ToString() const {
  return ClassName();
}

// Both report with the Load wording: a forgotten override of either is the
// same slip, and the log search for it should find both.
void SerializableItem::Load() {
  Log::Error("Forgot to override Load " + ToString());
}
void SerializableItem::Save() {
  Log::Error("Forgot to override Load " + ToString());
}

std::string SerializableItem::GetResourceURL() const {
  return _uniqueId + ClassName();
}

}  // namespace garrison
