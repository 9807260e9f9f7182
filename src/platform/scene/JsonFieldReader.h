#pragma once
// Fills a component's fields from its JSON object, walking the same
// `Fields(v)` list that copying uses. Each field's C++ type decides what the
// file may hold:
//
//   bool                 true / false
//   integers             whole numbers within the type's range
//   float, double        numbers
//   std::string          text
//   enumerations         a number, or a name when the type offers EnumNames
//   Vector2, Vector3     [x, y] / [x, y, z]
//   Color                [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa"
//   GameObject*, Transform*, component pointers
//                        a reference (below), or null
//   std::vector, std::array of any of these
//   structs with their own Fields(v)   an object of their fields
//
// A reference is a path of object names in the same file, absolute from a
// root object ("Scenarios/Oil Station/Queue") or relative to the object that
// holds the component ("./Queue", "../EntryPoint"); or an object
// {"ref": path, "component": "Waypoint"} when a particular component type is
// wanted; or {"template": "Soldier"} for the root of a template file.
//
// A field the file does not mention keeps its value; a key that is no field,
// or a value of the wrong shape, fails the load with a message naming the
// field.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/scene/ContentFile.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/PendingReference.h"
#include "platform/scene/SceneError.h"

namespace garrison {

class JsonFieldReader {
 public:
  // Where read references and template names go, and whom messages name.
  struct Sink {
    const ContentFile* file = nullptr;
    const ObjectSpec* owner = nullptr;
    std::vector<PendingReference>* references = nullptr;
    std::vector<std::string>* templates = nullptr;
  };

  // `owner` names what the object's keys belong to in messages: a component
  // type ("Shape") or a field holding a struct ("Waypoint.transformCurve").
  JsonFieldReader(const nlohmann::json& object, const Sink& sink, std::string owner)
      : object_(object), sink_(sink), owner_(std::move(owner)) {}

  template <class T>
  void operator()(const char* name, T& field) {
    const auto it = object_.find(name);
    if (it == object_.end()) return;
    consumed_.emplace_back(name);
    Read(*it, field, owner_.empty() ? std::string(name) : owner_ + "." + name);
  }

  // Fails on the first key that no field took; `reserved` keys are the caller's.
  void RejectUnknownKeys(std::initializer_list<std::string_view> reserved = {}) const;

  [[noreturn]] void Fail(const std::string& field, std::string message) const;
  // A value shown in a message: short, on one line.
  static std::string Describe(const nlohmann::json& value);

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};
  template <class T>
  struct IsArray : std::false_type {};
  template <class T, std::size_t N>
  struct IsArray<std::array<T, N>> : std::true_type {};

  template <class T>
  void Read(const nlohmann::json& value, T& out, const std::string& field) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!value.is_boolean()) Fail(field, "expected true or false, got " + Describe(value));
      out = value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
      ReadEnum(value, out, field);
    } else if constexpr (std::is_integral_v<T>) {
      ReadInteger(value, out, field);
    } else if constexpr (std::is_floating_point_v<T>) {
      out = static_cast<T>(ReadNumber(value, field, static_cast<double>(std::numeric_limits<T>::max())));
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!value.is_string()) Fail(field, "expected a text, got " + Describe(value));
      out = value.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector3>) {
      const auto v = ReadNumbers<3>(value, field, "[x, y, z]");
      out = Vector3(v[0], v[1], v[2]);
    } else if constexpr (std::is_same_v<T, Vector2>) {
      const auto v = ReadNumbers<2>(value, field, "[x, y]");
      out = Vector2(v[0], v[1]);
    } else if constexpr (std::is_same_v<T, Color>) {
      out = ReadColor(value, field);
    } else if constexpr (std::is_pointer_v<T>) {
      ReadReference(value, out, field);
    } else if constexpr (IsVector<T>::value) {
      ReadList(value, out, field);
    } else if constexpr (IsArray<T>::value) {
      if (!value.is_array() || value.size() != out.size()) {
        Fail(field, "expected a list of " + std::to_string(out.size()) + ", got " + Describe(value));
      }
      for (std::size_t i = 0; i < out.size(); ++i)
        Read(value[i], out[i], Index(field, i));
    } else if constexpr (requires(JsonFieldReader & nested) { out.Fields(nested); }) {
      if (!value.is_object()) Fail(field, "expected an object of fields, got " + Describe(value));
      JsonFieldReader nested(value, sink_, field);
      out.Fields(nested);
      nested.RejectUnknownKeys();
    } else {
      Fail(field, "cannot be set in a scene");
    }
  }

  template <class T>
  void ReadInteger(const nlohmann::json& value, T& out, const std::string& field) {
    if (!value.is_number_integer()) Fail(field, "expected a whole number, got " + Describe(value));
    const bool fits = value.is_number_unsigned() ? std::in_range<T>(value.get<std::uint64_t>())
                                                 : std::in_range<T>(value.get<std::int64_t>());
    if (!fits) {
      Fail(field, "expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                      std::to_string(std::numeric_limits<T>::max()) + ", got " + Describe(value));
    }
    out = value.is_number_unsigned() ? static_cast<T>(value.get<std::uint64_t>())
                                     : static_cast<T>(value.get<std::int64_t>());
  }

  template <class E>
  void ReadEnum(const nlohmann::json& value, E& out, const std::string& field) {
    using U = std::underlying_type_t<E>;
    if constexpr (HasEnumNames<E>) {
      const std::span<const EnumName<E>> names = EnumNames(E{});
      if (value.is_string()) {
        const std::string text = value.get<std::string>();
        const auto it =
            std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.name == text; });
        if (it == names.end()) Fail(field, "expected one of " + NameList(names) + ", got " + Describe(value));
        out = it->value;
        return;
      }
      U raw{};
      if (!value.is_number_integer())
        Fail(field, "expected one of " + NameList(names) + ", got " + Describe(value));
      ReadInteger(value, raw, field);
      const auto it = std::find_if(names.begin(), names.end(),
                                   [&](const auto& n) { return static_cast<U>(n.value) == raw; });
      if (it == names.end()) Fail(field, "expected one of " + NameList(names) + ", got " + Describe(value));
      out = it->value;
    } else {
      U raw{};
      ReadInteger(value, raw, field);
      out = static_cast<E>(raw);
    }
  }

  template <class E>
  static std::string NameList(std::span<const EnumName<E>> names) {
    std::string list;
    for (const auto& n : names) {
      if (!list.empty()) list += ", ";
      list += n.name;
    }
    return list;
  }

  template <class T>
  void ReadList(const nlohmann::json& value, T& out, const std::string& field) {
    if (!value.is_array()) Fail(field, "expected a list, got " + Describe(value));
    out.clear();
    if constexpr (std::is_same_v<typename T::value_type, bool>) {
      for (std::size_t i = 0; i < value.size(); ++i) {
        bool flag = false;
        Read(value[i], flag, Index(field, i));
        out.push_back(flag);
      }
    } else {
      // Sized first: references keep the address of their element.
      out.resize(value.size());
      for (std::size_t i = 0; i < value.size(); ++i)
        Read(value[i], out[i], Index(field, i));
    }
  }

  template <class T>
  void ReadReference(const nlohmann::json& value, T*& out, const std::string& field) {
    using U = std::remove_cv_t<T>;
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    PendingReference ref = ParseReference(value, field);
    if constexpr (std::is_same_v<U, GameObject> || std::is_same_v<U, Transform>) {
      if (!ref.componentType.empty()) Fail(field, "names a component, but the field holds an object");
      ref.target = PendingReference::Target::Object;
      ref.assignObject = [&out](GameObject* object) {
        if constexpr (std::is_same_v<U, GameObject>) {
          out = object;
        } else {
          out = object->transform();
        }
      };
    } else if constexpr (std::is_polymorphic_v<U>) {
      ref.target = PendingReference::Target::Component;
      ref.assignComponent = [&out](Component* component) {
        U* typed = dynamic_cast<U*>(component);
        if (typed == nullptr) return false;
        out = typed;
        return true;
      };
    } else {
      Fail(field, "cannot be set in a scene");
    }
    sink_.references->push_back(std::move(ref));
  }

  PendingReference ParseReference(const nlohmann::json& value, const std::string& field) const;
  double ReadNumber(const nlohmann::json& value, const std::string& field, double limit) const;
  template <std::size_t N>
  std::array<float, N> ReadNumbers(const nlohmann::json& value, const std::string& field,
                                   const char* shape) const {
    if (!value.is_array() || value.size() != N)
      Fail(field, std::string("expected ") + shape + ", got " + Describe(value));
    std::array<float, N> numbers{};
    for (std::size_t i = 0; i < N; ++i) {
      numbers[i] =
          static_cast<float>(ReadNumber(value[i], Index(field, i), std::numeric_limits<float>::max()));
    }
    return numbers;
  }
  Color ReadColor(const nlohmann::json& value, const std::string& field) const;
  static std::string Index(const std::string& field, std::size_t i) {
    return field + "[" + std::to_string(i) + "]";
  }

  const nlohmann::json& object_;
  Sink sink_;
  std::string owner_;
  std::vector<std::string> consumed_;
};

}  // namespace garrison
