/*
 * Keeps preferences in a std::map, so Get and All hand out copies and All comes out in key order
 * without a sort.
 */
#include "platform/MemoryPrefsStore.h"

namespace garrison {

std::optional<PrefValue> MemoryPrefsStore::Get(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void MemoryPrefsStore::Set(const std::string& key, PrefValue value) {
  // Replaces the old value with its type: a key that held an int may hold a text afterwards.
  values_[key] = std::move(value);
}

bool MemoryPrefsStore::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

void MemoryPrefsStore::DeleteKey(const std::string& key) {
  values_.erase(key);
}

void MemoryPrefsStore::DeleteAll() {
  values_.clear();
}

std::vector<std::pair<std::string, PrefValue>> MemoryPrefsStore::All() const {
  return {values_.begin(), values_.end()};
}

}  // namespace garrison
