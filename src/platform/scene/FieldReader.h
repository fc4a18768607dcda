#pragma once
// What a field codec sees while it reads one value of a scene, template or config file: where the
// value is (file and JSON pointer), how to fail, and the loader's services (references, config
// assets, the asset folder). A reader is cheap to copy; it is only valid during the load.
//
// Failing is all or nothing: Fail() ends the whole load with one error line
//   "<file>: <where>: <message>"
// and nothing of the file being loaded survives. Where is the object path inside a scene or
// template ("/Canvas/Choose/Card3/choose"), then the component ("/Canvas/Start:Button") and the
// field ("/Canvas/Start:Button/colors/normal"); a JSON pointer where no object is named yet
// ("/objects/2/name") and in config assets. A path deeper than a dozen objects is shortened.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace rt {

class Component;
class Object;
class SceneObject;

namespace detail {
class LoadSession;
struct FileFrame;
}  // namespace detail

// What a reference field accepts; built by the Ref<T> codec.
struct ReferenceTarget {
  std::string typeName;      // for messages: "SceneObject" or the component type's name
  bool wantsObject = false;  // Ref<SceneObject>; otherwise a component
  std::function<Component*(SceneObject&)> firstOn;  // first component of the field's type on an object
  std::function<bool(Component&)> accepts;          // the component is of the field's type
};

class FieldReader {
 public:
  FieldReader(detail::LoadSession& session, detail::FileFrame& file, std::string pointer);

  const std::string& Pointer() const { return pointer_; }  // where (above); "" for the file's top value
  const std::string& File() const;                         // e.g. "assets/scenes/demo.json"
  const std::filesystem::path& AssetDir() const;           // where scenes/, templates/, config/ are

  // The reader of a member or an element of the current value.
  FieldReader At(std::string_view key) const;
  FieldReader At(std::size_t index) const;
  // The reader of the same value named another way (an object's path in place of its indices).
  FieldReader Named(std::string where) const;

  // Ends the load: "<file>: <pointer>: <message>". Never returns.
  [[noreturn]] void Fail(std::string_view message) const;
  // Fail("expected <what>, got <kind of value>").
  [[noreturn]] void Expected(std::string_view what, const nlohmann::json& got) const;
  // "a string", "a number", "an array of 2 elements", "null"... for messages.
  static std::string KindOf(const nlohmann::json& value);

  // A reference: null (none), "Path/To/Object" or "Path/To/Object:ComponentType" inside the same
  // file, or {"template": "Name"} (the root of templates/Name.json). `assign` gets the target: at
  // once for null and templates, after the whole file is built for paths.
  void ReadReference(const nlohmann::json& value, ReferenceTarget target,
                     std::function<void(Object*)> assign) const;

  // The config asset config/NAME.json, which must be of `type`; loaded once and shared.
  std::shared_ptr<const void> Config(std::type_index type, std::string_view name) const;

 private:
  detail::LoadSession* session_;
  detail::FileFrame* file_;
  std::string pointer_;
};

}  // namespace rt
