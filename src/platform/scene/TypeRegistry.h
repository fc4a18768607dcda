#pragma once
// The authored fields of each component type, nested record, config asset and enum.
//
// Registration is explicit: each library describes its types in one function,
// `Register<Library>Types()`, declared in `<folder>/<Library>Types.h` and defined in
// `<folder>/<Library>Types.cpp` (rt::RegisterUiTypes, RegisterKitTypes, ...). A new type is one
// statement in its library's function:
//
//   void RegisterDemoTypes() {
//     rt::RegisterUiTypes();  // first the libraries whose types these build on
//     rt::RegisterOnce([] {
//       rt::RegisterEnum<Axis>("Axis").Value("X", Axis::X).Value("Y", Axis::Y).Value("Z", Axis::Z);
//       rt::RegisterComponent<Spinner>("Spinner").Field("speed", &Spinner::speed);
//       rt::RegisterRecord<LockElement>("LockElement").Field("key", &LockElement::key);
//       rt::RegisterConfig<DemoConfig>("DemoConfig").Field("title", &DemoConfig::title);
//       rt::RegisterComponent<LockButton>("LockButton").Base<Button>().Field("id", &LockButton::id);
//     });
//   }
//
// A library's function first calls those of the libraries it builds on, then describes its own
// types inside RegisterOnce, so calling it any number of times registers each type once. The
// program, the tests' main and the benchmarks call RegisterAppTypes() (app/AppTypes.h), which calls
// every library's; a new library adds its call there. Nothing registers before main, so nothing
// depends on which object files a link keeps.
//
// One description serves loading files (authored values over the constructor defaults) and copying
// live objects (World::Instantiate copies the authored fields only, references remapped), so there
// is no second copy mechanism. Components are added to rt::ComponentTypes as they register.
// Descriptions are code, not state: never reset.
//
// Traps:
// - The field name "type" is taken by the file format for components and config assets.
// - Base<B>() takes B's fields as registered (B registered anywhere, in any order, before the first
//   load); they come first.
// - Field types need a codec (FieldCodec.h) visible where the type is described; a class without
//   one is read as a record and must be registered with RegisterRecord, or its first load fails
//   naming it.

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/FieldReader.h"

namespace rt {

enum class TypeKind { Component, Record, Config };

struct FieldDescription {
  std::string name;
  // `owner` points at an instance of the type the field was registered on.
  std::function<void(const nlohmann::json& value, void* owner, const FieldReader& reader)> read;
  std::function<void(const void* from, void* to, const CopyMap& map)> copy;
  std::function<nlohmann::json(const void* owner)> write;  // the current value, in the file's form
};

class TypeDescription {
 public:
  TypeDescription(std::type_index typeIndex, std::string typeName, TypeKind typeKind)
      : type(typeIndex), name(std::move(typeName)), kind(typeKind) {}

  std::type_index type;
  std::string name;
  TypeKind kind;
  std::vector<FieldDescription> ownFields;
  struct BaseLink {
    std::type_index type;
    void* (*up)(void*);  // this type's instance as the base
    const void* (*upConst)(const void*);
  };
  std::optional<BaseLink> base;

  // Components (empty for abstract ones, which only serve as a Base).
  std::function<Component&(SceneObject&)> addTo;
  std::function<void*(Component&)> fieldsOf;         // the component as this type
  std::function<bool(const Component&)> isInstance;  // of this type or derived from it
  // Config assets.
  std::function<std::shared_ptr<void>()> createConfig;

  // Base fields first, then own fields; each takes a pointer to this type. Built at first use
  // (main thread), when every registration has run.
  const std::vector<FieldDescription>& Fields() const;
  const FieldDescription* FindField(std::string_view fieldName) const;
  std::string FieldNames() const;  // "speed, target", for messages
  void CopyFields(const void* from, void* to, const CopyMap& map) const;
  // Reads a JSON object of fields; "type" is skipped when `skipType`. Unknown names fail the load.
  void ReadFields(const nlohmann::json& object, void* owner, const FieldReader& reader, bool skipType) const;

 private:
  mutable std::optional<std::vector<FieldDescription>> all_;
};

namespace detail {
void AssertNewField(const TypeDescription& type, const std::string& name);  // unique, not "type"
}  // namespace detail

struct EnumDescription {
  std::type_index type;
  std::string name;
  std::vector<std::pair<std::string, long long>> values;
  std::string ValueNames() const;  // "X, Y, Z"
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // A second registration of the same type, or of the same name within a kind, is a programmer
  // error: asserted, and logged in builds without asserts; the first one stays and nullptr is
  // returned.
  TypeDescription* Add(TypeDescription description);
  EnumDescription* AddEnum(EnumDescription description);
  // Where a refused registration goes on describing fields, harmlessly.
  TypeDescription& Discarded();
  EnumDescription& DiscardedEnum();

  const TypeDescription* Find(std::type_index type) const;
  template <class T>
  const TypeDescription* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  const TypeDescription* FindByName(TypeKind kind, std::string_view name) const;
  const EnumDescription* FindEnum(std::type_index type) const;
  std::vector<const TypeDescription*> All() const;  // by name

 private:
  std::map<std::type_index, std::unique_ptr<TypeDescription>> types_;
  std::map<std::type_index, std::unique_ptr<EnumDescription>> enums_;
  std::vector<std::unique_ptr<TypeDescription>> discarded_;
  std::vector<std::unique_ptr<EnumDescription>> discardedEnums_;
};

// Fluent description of one type's fields; returned by RegisterComponent / RegisterRecord /
// RegisterConfig.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeDescription& description) : d_(&description) {}

  // A public data member of T (or of a base of T).
  template <class M, class C>
  requires(std::is_base_of_v<C, T> && !std::is_function_v<M>) TypeBuilder& Field(std::string name,
                                                                                 M C::*member) {
    detail::AssertNewField(*d_, name);
    FieldDescription f;
    f.name = std::move(name);
    f.read = [member](const nlohmann::json& value, void* owner, const FieldReader& reader) {
      FieldCodec<M>::Read(value, static_cast<T*>(owner)->*member, reader);
    };
    f.copy = [member](const void* from, void* to, const CopyMap& map) {
      CopyField(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member, map);
    };
    f.write = [member](const void* owner) { return WriteField(static_cast<const T*>(owner)->*member); };
    d_->ownFields.push_back(std::move(f));
    return *this;
  }

  // A value reached through accessors of T, for fields whose setter keeps an invariant (clamping,
  // derived state). Loading calls `set` with the file's value; copying calls it with the original's.
  template <class Get, class Set, class V = std::decay_t<std::invoke_result_t<Get&, const T&>>>
  requires std::invocable<Set&, T&, V> TypeBuilder& Property(std::string name, Get get, Set set) {
    detail::AssertNewField(*d_, name);
    FieldDescription f;
    f.name = std::move(name);
    f.read = [get, set](const nlohmann::json& value, void* owner, const FieldReader& reader) {
      T& t = *static_cast<T*>(owner);
      V v = std::invoke(get, std::as_const(t));
      FieldCodec<V>::Read(value, v, reader);
      std::invoke(set, t, std::move(v));
    };
    f.copy = [get, set](const void* from, void* to, const CopyMap& map) {
      T& target = *static_cast<T*>(to);
      V v = std::invoke(get, std::as_const(target));
      CopyField(V(std::invoke(get, *static_cast<const T*>(from))), v, map);
      std::invoke(set, target, std::move(v));
    };
    f.write = [get](const void* owner) {
      return WriteField(V(std::invoke(get, *static_cast<const T*>(owner))));
    };
    d_->ownFields.push_back(std::move(f));
    return *this;
  }

  // Takes the fields registered for base class B.
  template <class B>
  requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) TypeBuilder& Base() {
    d_->base = TypeDescription::BaseLink{
        typeid(B), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); },
        [](const void* p) -> const void* { return static_cast<const B*>(static_cast<const T*>(p)); }};
    return *this;
  }

 private:
  TypeDescription* d_;
};

template <class E>
class EnumBuilder {
 public:
  explicit EnumBuilder(EnumDescription& description) : d_(&description) {}
  EnumBuilder& Value(std::string name, E value) {
    d_->values.emplace_back(std::move(name), static_cast<long long>(value));
    return *this;
  }

 private:
  EnumDescription* d_;
};

// Runs `describe` once per process however often it is reached: each call site's lambda is a type of
// its own, with its own flag.
template <class F>
void RegisterOnce(F describe) {
  [[maybe_unused]] static const bool described = (describe(), true);
}

template <class T>
TypeBuilder<T> RegisterComponent(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "RegisterComponent: not a component");
  TypeDescription d(typeid(T), std::move(name), TypeKind::Component);
  d.fieldsOf = [](Component& c) -> void* { return static_cast<T*>(&c); };
  d.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  if constexpr (!std::is_abstract_v<T>)
    d.addTo = [](SceneObject& o) -> Component& { return o.AddComponent<T>(); };
  TypeDescription* added = TypeRegistry::Instance().Add(std::move(d));
  if (!added) return TypeBuilder<T>(TypeRegistry::Instance().Discarded());
  if constexpr (!std::is_abstract_v<T>) {
    ComponentTypes::Instance().Add(
        typeid(T),
        ComponentType{added->name, [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
                      [added](const Component& from, Component& to, const CopyMap& map) {
                        added->CopyFields(static_cast<const T*>(&from), static_cast<T*>(&to), map);
                      }});
  }
  return TypeBuilder<T>(*added);
}

template <class T>
TypeBuilder<T> RegisterRecord(std::string name) {
  static_assert(std::is_default_constructible_v<T>, "RegisterRecord: records need a default constructor");
  TypeDescription* added =
      TypeRegistry::Instance().Add(TypeDescription(typeid(T), std::move(name), TypeKind::Record));
  return TypeBuilder<T>(added ? *added : TypeRegistry::Instance().Discarded());
}

template <class T>
TypeBuilder<T> RegisterConfig(std::string name) {
  static_assert(std::is_default_constructible_v<T>,
                "RegisterConfig: config assets need a default constructor");
  TypeDescription d(typeid(T), std::move(name), TypeKind::Config);
  d.createConfig = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
  TypeDescription* added = TypeRegistry::Instance().Add(std::move(d));
  return TypeBuilder<T>(added ? *added : TypeRegistry::Instance().Discarded());
}

template <class E>
EnumBuilder<E> RegisterEnum(std::string name) {
  static_assert(std::is_enum_v<E>, "RegisterEnum: not an enum");
  EnumDescription* added = TypeRegistry::Instance().AddEnum(EnumDescription{typeid(E), std::move(name), {}});
  return EnumBuilder<E>(added ? *added : TypeRegistry::Instance().DiscardedEnum());
}

}  // namespace rt
