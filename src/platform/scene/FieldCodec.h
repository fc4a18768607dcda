#pragma once
// How each kind of authored field is read from a file and copied onto another object.
//
// Built in: bool, int, float, double, std::string, enums (names registered with RegisterEnum),
// glm::vec2/vec3/vec4, Color, Ref<SceneObject>, Ref<T> for component types, std::vector of any of
// these, config assets (std::shared_ptr<const T>, T registered with RegisterConfig) and nested plain
// records (any other class, registered with RegisterRecord).
//
// A new kind of value (sprites, fonts, audio clips...) specialises FieldCodec next to its type, in
// namespace rt, so every registration that uses it sees the specialisation:
//   template <> struct FieldCodec<SpriteRef> {
//     static void Read(const nlohmann::json& value, SpriteRef& field, const FieldReader& reader);
//     static void Copy(const SpriteRef& from, SpriteRef& to, const CopyMap& map);  // optional
//   };
// Read either fills `field` or calls reader.Fail(), which ends the load. Copy is what
// Instantiate does with the field; without one the value is assigned.
//
// JSON forms: numbers and booleans as such (an integral number for int, range-checked), strings,
// enum value names, vectors as [x, y] / [x, y, z] / [x, y, z, w], colours as "#RRGGBB",
// "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1, references as documented in FieldReader.h,
// config assets by name ("StatsBase" is config/StatsBase.json), records as objects of their
// fields, vectors as arrays. A record or vector that is authored replaces the whole vector, whose
// new elements start from their type's constructor defaults; a record keeps the members the file
// does not name.

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/FieldReader.h"

namespace rt {

namespace detail {
// Backed by the type registry (TypeRegistry.cpp).
void ReadRecord(std::type_index type, const nlohmann::json& value, void* record, const FieldReader& reader);
void CopyRecord(std::type_index type, const void* from, void* to, const CopyMap& map);
long long ReadEnum(std::type_index type, const nlohmann::json& value, const FieldReader& reader);
std::string TypeName(std::type_index type);  // registered name, else the C++ name
}  // namespace detail

// Nested plain records: any class without a codec of its own. Its fields must be registered with
// RegisterRecord; a load that meets an unregistered one fails and names it.
template <class T>
struct FieldCodec {
  static_assert(
      std::is_class_v<T> && std::is_default_constructible_v<T>,
      "no codec for this field type: specialise rt::FieldCodec, or make it a record (RegisterRecord)");
  static void Read(const nlohmann::json& value, T& field, const FieldReader& reader) {
    detail::ReadRecord(typeid(T), value, &field, reader);
  }
  static void Copy(const T& from, T& to, const CopyMap& map) {
    detail::CopyRecord(typeid(T), &from, &to, map);
  }
};

// Copies one value the way its codec says (assignment when the codec has no Copy).
template <class T>
void CopyField(const T& from, T& to, const CopyMap& map) {
  if constexpr (requires { FieldCodec<T>::Copy(from, to, map); })
    FieldCodec<T>::Copy(from, to, map);
  else
    to = from;
}

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& value, bool& field, const FieldReader& reader);
};
template <>
struct FieldCodec<int> {
  static void Read(const nlohmann::json& value, int& field, const FieldReader& reader);
};
template <>
struct FieldCodec<float> {
  static void Read(const nlohmann::json& value, float& field, const FieldReader& reader);
};
template <>
struct FieldCodec<double> {
  static void Read(const nlohmann::json& value, double& field, const FieldReader& reader);
};
template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& value, std::string& field, const FieldReader& reader);
};
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& value, Color& field, const FieldReader& reader);
};

namespace detail {
// Exactly `n` numbers into `out`.
void ReadFloats(const nlohmann::json& value, float* out, int n, const FieldReader& reader);
}  // namespace detail

template <glm::length_t L, glm::qualifier Q>
struct FieldCodec<glm::vec<L, float, Q>> {
  static void Read(const nlohmann::json& value, glm::vec<L, float, Q>& field, const FieldReader& reader) {
    float v[L];
    detail::ReadFloats(value, v, L, reader);
    for (glm::length_t i = 0; i < L; ++i) field[i] = v[i];
  }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
  static void Read(const nlohmann::json& value, E& field, const FieldReader& reader) {
    field = static_cast<E>(detail::ReadEnum(typeid(E), value, reader));
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const nlohmann::json& value, Ref<T>& field, const FieldReader& reader) {
    ReferenceTarget target;
    if constexpr (std::is_same_v<T, SceneObject>) {
      target.typeName = "SceneObject";
      target.wantsObject = true;
    } else {
      static_assert(std::is_base_of_v<Component, T>, "Ref fields hold scene objects or components");
      target.typeName = detail::TypeName(typeid(T));
      target.firstOn = [](SceneObject& o) -> Component* { return o.GetComponent<T>(); };
      target.accepts = [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; };
    }
    field = nullptr;
    reader.ReadReference(value, std::move(target),
                         [&field](Object* o) { field = Ref<T>(dynamic_cast<T*>(o)); });
  }
  // Inside the copied tree the copy's own object; outside it the same target.
  static void Copy(const Ref<T>& from, Ref<T>& to, const CopyMap& map) {
    T* t = from.Get();
    to = t ? Ref<T>(dynamic_cast<T*>(map.Remap(t))) : Ref<T>();
  }
};

// A config asset, shared by every field that names it.
template <class T>
struct FieldCodec<std::shared_ptr<const T>> {
  static void Read(const nlohmann::json& value, std::shared_ptr<const T>& field, const FieldReader& reader) {
    if (value.is_null()) {
      field.reset();
      return;
    }
    if (!value.is_string()) reader.Expected("the name of a config asset", value);
    field = std::static_pointer_cast<const T>(reader.Config(typeid(T), value.template get<std::string>()));
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& value, std::vector<T>& field, const FieldReader& reader) {
    if (!value.is_array()) reader.Expected("an array", value);
    // Sized once before any element is read: deferred references keep element addresses.
    field.clear();
    field.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        FieldCodec<bool>::Read(value[i], b, reader.At(i));
        field[i] = b;
      } else {
        FieldCodec<T>::Read(value[i], field[i], reader.At(i));
      }
    }
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const CopyMap& map) {
    if constexpr (std::is_same_v<T, bool>) {
      to = from;
    } else {
      to.clear();
      to.resize(from.size());
      for (std::size_t i = 0; i < from.size(); ++i) CopyField(from[i], to[i], map);
    }
  }
};

}  // namespace rt
