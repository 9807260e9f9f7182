#pragma once
// Base of everything the catalogue saves: the money amounts, the upgradable
// stats and the models. `_uniqueId` is the stem of every preference key the
// item writes, so two items must never share one.

#include <string>

namespace garrison {

class SerializableItem {
 public:
  virtual ~SerializableItem() = default;

  // Text form used in log lines; by default the class name.
  virtual std::string ToString() const;
  // Every saved item overrides both; the base only reports the omission.
  virtual void Load();
  virtual void Save();

  // `_uniqueId` followed by the class name.
  std::string GetResourceURL() const;

  std::string _uniqueId;
  std::string description;

 protected:
  SerializableItem() = default;
  SerializableItem(const SerializableItem&) = default;
  SerializableItem(SerializableItem&&) = default;
  SerializableItem& operator=(const SerializableItem&) = default;
  SerializableItem& operator=(SerializableItem&&) = default;

  virtual std::string ClassName() const { return "SerializableItem"; }
};

}  // namespace garrison
