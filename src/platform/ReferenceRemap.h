#pragma once
// When a template is copied, references inside it are pointed at the
// copies: a soldier's reference to its own animator must reach the new
// soldier's animator, not the template's. References to objects outside
// the copied tree are kept.

#include <array>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace garrison {

class GameObject;
class Transform;
class Component;

class ReferenceRemap {
 public:
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Transform*, Transform*> transforms;
  std::unordered_map<const Component*, Component*> components;

  template <class T>
  void operator()(const char* /*name*/, T& field) {
    Visit(field);
  }

 private:
  template <class T>
  void Visit(T*& pointer) {
    if (pointer == nullptr) return;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>) {
      if (auto it = objects.find(pointer); it != objects.end()) pointer = it->second;
    } else if constexpr (std::is_same_v<std::remove_cv_t<T>, Transform>) {
      if (auto it = transforms.find(pointer); it != transforms.end()) pointer = it->second;
    } else if constexpr (std::is_base_of_v<Component, T>) {
      if (auto it = components.find(pointer); it != components.end()) pointer = static_cast<T*>(it->second);
    }
  }
  void Visit(std::vector<bool>& /*flags*/) {}
  template <class T>
  void Visit(std::vector<T>& items) {
    for (auto& item : items)
      Visit(item);
  }
  template <class T, std::size_t N>
  void Visit(std::array<T, N>& items) {
    for (auto& item : items)
      Visit(item);
  }
  template <class T>
  void Visit(T& value) {
    if constexpr (requires { value.Fields(*this); }) value.Fields(*this);
  }
};

}  // namespace garrison
