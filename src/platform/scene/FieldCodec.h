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
// Instantiate does with the field; without one the value is assigned. Write (optional) gives the
// field's current value back in the file's JSON form, for checks of a running scene; without one
// it reads back as null.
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
nlohmann::json WriteRecord(std::type_index type, const void* record);
nlohmann::json WriteEnum(std::type_index type, long long value);  // its registered name
std::string TypeName(std::type_index type);                       // registered name, else the C++ name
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
  static nlohmann::json Write(const T& field) { return detail::WriteRecord(typeid(T), &field); }
};

// A value in its file form, as its codec writes it (null when the codec has no Write).
template <class T>
nlohmann::json WriteField(const T& value) {
  if constexpr (requires { FieldCodec<T>::Write(value); })
    return FieldCodec<T>::Write(value);
  else
    return nullptr;
}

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
  static nlohmann::json Write(bool field) { return field; }
};
template <>
struct FieldCodec<int> {
  static void Read(const nlohmann::json& value, int& field, const FieldReader& reader);
  static nlohmann::json Write(int field) { return field; }
};
template <>
struct FieldCodec<float> {
  static void Read(const nlohmann::json& value, float& field, const FieldReader& reader);
  static nlohmann::json Write(float field) { return field; }
};
template <>
struct FieldCodec<double> {
  static void Read(const nlohmann::json& value, double& field, const FieldReader& reader);
  static nlohmann::json Write(double field) { return field; }
};
template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& value, std::string& field, const FieldReader& reader);
  static nlohmann::json Write(const std::string& field) { return field; }
};
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& value, Color& field, const FieldReader& reader);
  static nlohmann::json Write(Color field) { return {field.r, field.g, field.b, field.a}; }  // [r, g, b, a]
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
  static nlohmann::json Write(const glm::vec<L, float, Q>& field) {
    nlohmann::json out = nlohmann::json::array();
    for (glm::length_t i = 0; i < L; ++i) out.push_back(field[i]);
    return out;
  }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
  static void Read(const nlohmann::json& value, E& field, const FieldReader& reader) {
    field = static_cast<E>(detail::ReadEnum(typeid(E), value, reader));
  }
  static nlohmann::json Write(E field) { return detail::WriteEnum(typeid(E), static_cast<long long>(field)); }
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
  // The name of the object it reaches, or null.
  static nlohmann::json Write(const Ref<T>& field) {
    const T* t = field.Get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
      return t->Name();
    else
      return t->Owner().Name();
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
  // Loaded assets do not keep their file name: the record of its fields, or null.
  static nlohmann::json Write(const std::shared_ptr<const T>& field) {
    return field ? detail::WriteRecord(typeid(T), field.get()) : nlohmann::json(nullptr);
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
  static nlohmann::json Write(const std::vector<T>& field) {
    nlohmann::json out = nlohmann::json::array();
    for (std::size_t i = 0; i < field.size(); ++i) {
      if constexpr (std::is_same_v<T, bool>)
        out.push_back(static_cast<bool>(field[i]));
      else
        out.push_back(WriteField(field[i]));
    }
    return out;
  }
};

}  // namespace rt
