#pragma once
// The rules' managers are scene singletons: the first instance registers,
// later ones leave it in place, a missing one is reported as
// "<ClassName> is null", and a scene teardown forgets them all.

#include <string>

#include "platform/Log.h"

namespace garrison {

class SingletonRegistry {
 public:
  using Reset = void (*)();
  static void Add(Reset reset);
  // Forgets every registered instance (called when a scene is torn down).
  static void ClearAll();
};

// Self names itself with `static constexpr const char* kClassName`.
template <class Self>
class SceneSingleton {
 public:
  static Self* Instance() {
    if (_instance == nullptr) Log::Error(std::string(Self::kClassName) + " is null");
    return _instance;
  }
  // For callers that may run without the manager, and say so by asking this.
  static Self* InstanceOrNull() { return _instance; }

 protected:
  SceneSingleton() = default;
  SceneSingleton(const SceneSingleton&) {}
  ~SceneSingleton() {
    if (_registered == this) ResetInstance();
  }

  // True when this became the instance; false when one was already there.
  bool RegisterInstance(Self* self) {
    if (_instance != nullptr) return false;
    _instance = self;
    _registered = this;
    SingletonRegistry::Add(&ResetInstance);
    return true;
  }

  static inline Self* _instance = nullptr;

 private:
  static void ResetInstance() {
    _instance = nullptr;
    _registered = nullptr;
  }
  static inline const SceneSingleton* _registered = nullptr;
};

}  // namespace garrison
