#include "platform/scene/TypeRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "platform/core/Log.h"

namespace rt {

namespace {
const char* KindName(TypeKind kind) {
  switch (kind) {
    case TypeKind::Component:
      return "component";
    case TypeKind::Record:
      return "record";
    case TypeKind::Config:
      return "config asset";
  }
  return "?";
}

std::string Demangle(const char* name) {
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && out ? out : name;
  std::free(out);
  return result;
}
}  // namespace

// ---- TypeDescription

const std::vector<FieldDescription>& TypeDescription::Fields() const {
  if (all_) return *all_;
  std::vector<FieldDescription> all;
  if (base) {
    const TypeDescription* b = TypeRegistry::Instance().Find(base->type);
    assert(b && "Base<B>(): B has no registered fields");
    if (!b) {
      Log::Error("type \"{}\": its base {} is not registered; its fields are left out", name,
                 Demangle(base->type.name()));
    } else {
      for (const FieldDescription& f : b->Fields()) {
        auto up = base->up;
        auto upConst = base->upConst;
        all.push_back({f.name,
                       [up, read = f.read](const nlohmann::json& v, void* owner, const FieldReader& r) {
                         read(v, up(owner), r);
                       },
                       [upConst, up, copy = f.copy](const void* from, void* to, const CopyMap& map) {
                         copy(upConst(from), up(to), map);
                       },
                       [upConst, write = f.write](const void* owner) { return write(upConst(owner)); }});
      }
    }
  }
  for (const FieldDescription& f : ownFields) {
    const bool duplicate = std::any_of(all.begin(), all.end(), [&](auto& g) { return g.name == f.name; });
    assert(!duplicate && "a field of that name is already registered on a base");
    if (duplicate)
      Log::Error("type \"{}\": field \"{}\" is registered on a base too; the base's one is used", name,
                 f.name);
    else
      all.push_back(f);
  }
  all_ = std::move(all);
  return *all_;
}

const FieldDescription* TypeDescription::FindField(std::string_view fieldName) const {
  for (const FieldDescription& f : Fields())
    if (f.name == fieldName) return &f;
  return nullptr;
}

std::string TypeDescription::FieldNames() const {
  std::string out;
  for (const FieldDescription& f : Fields()) out += (out.empty() ? "" : ", ") + f.name;
  return out.empty() ? "(none)" : out;
}

void TypeDescription::CopyFields(const void* from, void* to, const CopyMap& map) const {
  for (const FieldDescription& f : Fields()) f.copy(from, to, map);
}

void TypeDescription::ReadFields(const nlohmann::json& object, void* owner, const FieldReader& reader,
                                 bool skipType) const {
  if (!object.is_object()) reader.Expected("an object", object);
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (skipType && it.key() == "type") continue;
    const FieldDescription* f = FindField(it.key());
    if (!f)
      reader.At(it.key()).Fail(fmt::format("unknown field of {}; its fields are {}", name, FieldNames()));
    f->read(it.value(), owner, reader.At(it.key()));
  }
}

std::string EnumDescription::ValueNames() const {
  std::string out;
  for (auto& [n, v] : values) out += (out.empty() ? "" : ", ") + n;
  return out;
}

void detail::AssertNewField(const TypeDescription& type, const std::string& name) {
  const bool reserved = name == "type" && type.kind != TypeKind::Record;
  const bool duplicate =
      std::any_of(type.ownFields.begin(), type.ownFields.end(), [&](auto& f) { return f.name == name; });
  assert(!reserved &&
         "\"type\" names a component's or config asset's type in files; pick another field name");
  assert(!duplicate && "this field name is already registered on the type");
  if (reserved || duplicate)
    Log::Error("type \"{}\": field name \"{}\" cannot be registered", type.name, name);
}

// ---- TypeRegistry

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeDescription* TypeRegistry::Add(TypeDescription description) {
  const bool typeTaken = types_.count(description.type) != 0;
  const bool nameTaken = FindByName(description.kind, description.name) != nullptr;
  assert(!typeTaken && "this type is registered twice");
  assert(!nameTaken && "two types of the same kind are registered under one name");
  if (typeTaken || nameTaken) {
    Log::Error("{} \"{}\" is registered twice; the first registration stays", KindName(description.kind),
               description.name);
    return nullptr;
  }
  auto owned = std::make_unique<TypeDescription>(std::move(description));
  TypeDescription* d = owned.get();
  types_.emplace(d->type, std::move(owned));
  return d;
}

EnumDescription* TypeRegistry::AddEnum(EnumDescription description) {
  const bool taken = enums_.count(description.type) != 0;
  assert(!taken && "this enum is registered twice");
  if (taken) {
    Log::Error("enum \"{}\" is registered twice; the first registration stays", description.name);
    return nullptr;
  }
  auto owned = std::make_unique<EnumDescription>(std::move(description));
  EnumDescription* d = owned.get();
  enums_.emplace(d->type, std::move(owned));
  return d;
}

TypeDescription& TypeRegistry::Discarded() {
  discarded_.push_back(std::make_unique<TypeDescription>(typeid(void), "", TypeKind::Record));
  return *discarded_.back();
}

EnumDescription& TypeRegistry::DiscardedEnum() {
  discardedEnums_.push_back(std::make_unique<EnumDescription>(EnumDescription{typeid(void), "", {}}));
  return *discardedEnums_.back();
}

const TypeDescription* TypeRegistry::Find(std::type_index type) const {
  auto it = types_.find(type);
  return it != types_.end() ? it->second.get() : nullptr;
}

const TypeDescription* TypeRegistry::FindByName(TypeKind kind, std::string_view name) const {
  for (auto& [type, d] : types_)
    if (d->kind == kind && d->name == name) return d.get();
  return nullptr;
}

const EnumDescription* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it != enums_.end() ? it->second.get() : nullptr;
}

std::vector<const TypeDescription*> TypeRegistry::All() const {
  std::vector<const TypeDescription*> out;
  for (auto& [type, d] : types_) out.push_back(d.get());
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

// ---- Codec support

std::string detail::TypeName(std::type_index type) {
  if (const TypeDescription* d = TypeRegistry::Instance().Find(type)) return d->name;
  if (const EnumDescription* e = TypeRegistry::Instance().FindEnum(type)) return e->name;
  return Demangle(type.name());
}

void detail::ReadRecord(std::type_index type, const nlohmann::json& value, void* record,
                        const FieldReader& reader) {
  const TypeDescription* d = TypeRegistry::Instance().Find(type);
  if (!d || d->kind != TypeKind::Record)
    reader.Fail(fmt::format("the field's type {} has no registered fields; register it with RegisterRecord",
                            TypeName(type)));
  if (!value.is_object()) reader.Expected(fmt::format("an object ({})", d->name), value);
  d->ReadFields(value, record, reader, false);
}

void detail::CopyRecord(std::type_index type, const void* from, void* to, const CopyMap& map) {
  const TypeDescription* d = TypeRegistry::Instance().Find(type);
  if (!d || d->kind != TypeKind::Record) {
    Log::Error("copy: the record type {} has no registered fields (RegisterRecord); it was not copied",
               TypeName(type));
    return;
  }
  d->CopyFields(from, to, map);
}

long long detail::ReadEnum(std::type_index type, const nlohmann::json& value, const FieldReader& reader) {
  const EnumDescription* e = TypeRegistry::Instance().FindEnum(type);
  if (!e)
    reader.Fail(fmt::format("the field's enum type {} has no registered names; register it with RegisterEnum",
                            TypeName(type)));
  if (!value.is_string()) reader.Expected(fmt::format("a {} name ({})", e->name, e->ValueNames()), value);
  const auto& s = value.get_ref<const std::string&>();
  for (auto& [n, v] : e->values)
    if (n == s) return v;
  reader.Fail(fmt::format("unknown {} value \"{}\"; expected one of {}", e->name, s, e->ValueNames()));
}

nlohmann::json detail::WriteRecord(std::type_index type, const void* record) {
  const TypeDescription* d = TypeRegistry::Instance().Find(type);
  if (!d) return nullptr;
  nlohmann::json out = nlohmann::json::object();
  for (const FieldDescription& f : d->Fields()) out[f.name] = f.write(record);
  return out;
}

nlohmann::json detail::WriteEnum(std::type_index type, long long value) {
  if (const EnumDescription* e = TypeRegistry::Instance().FindEnum(type))
    for (auto& [n, v] : e->values)
      if (v == value) return n;
  return value;  // a value without a name reads back as its number
}

}  // namespace rt
