#pragma once
// A preference store that lives only as long as the process: the built-in
// store of PlayerPrefs, the store of tests, and the fallback when the save
// file cannot be used. Commit has nothing to do.

#include <map>

#include "platform/Prefs.h"

namespace garrison {

class MemoryPrefsStore : public PrefsStore {
 public:
  std::optional<PrefValue> Get(const std::string& key) const override;
  void Set(const std::string& key, PrefValue value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, PrefValue>> All() const override;
  void Commit() override {}

 private:
  std::map<std::string, PrefValue> values_;
};

}  // namespace garrison
