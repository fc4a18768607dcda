#pragma once
// Scene, template and config files under the asset folder (docs/scene-files.md has the format):
//   scenes/NAME.json     a tree of objects; registered with the world as scene NAME
//   templates/NAME.json  one object tree, loaded into World::TemplateScene() when first named
//   config/NAME.json     a config asset (plain data, RegisterConfig), loaded once and shared
//
// Every load is all or nothing. An unknown component type or field, a value of the wrong type, a
// reference to nothing, a missing template or config asset, malformed JSON: one error line
//   "assets/scenes/demo.json: /objects/0/components/1/speed: expected a number, got a string"
// and no object or component of the file survives. Templates and config assets first loaded by a
// failing load are dropped with it. Objects nest at most kMaxObjectDepth levels (a root and its
// descendants), far beyond any real scene; a deeper file is refused in the same way.
//
// A SceneFiles serves one world and must not be used after that world is gone; copies share the
// same caches, and the scenes it registered keep working after it is destroyed.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/Assets.h"

namespace rt {

class Scene;
class SceneObject;
class World;

namespace detail {
struct SceneFilesState;
}

class SceneFiles {
 public:
  static constexpr int kMaxObjectDepth = 256;

  // The folder holding scenes/, templates/ and config/; by default the app's (Assets.h).
  explicit SceneFiles(World& world, std::filesystem::path assetDir = Assets::Dir());
  const std::filesystem::path& AssetDir() const;

  // Registers every scenes/*.json with World::RegisterScene under its file name ("demo" for
  // scenes/demo.json), so LoadScene / LoadSceneAsync find it; the file is read when the scene
  // loads. Returns how many; a missing folder is one error line and 0.
  int RegisterScenes();

  // Builds scenes/NAME.json into `target`, a staging scene (the one the world hands a scene
  // source; its objects run no hooks yet). False after one error line; any other kind of scene is
  // refused with an error.
  bool BuildScene(std::string_view name, Scene& target);

  // The root of templates/NAME.json in the world's template store, loaded at first use and kept;
  // nullptr after one error line.
  SceneObject* Template(std::string_view name);

  // The config asset config/NAME.json as a T (registered with RegisterConfig); loaded once, shared by
  // every field and caller that names it. nullptr after one error line.
  template <class T>
  std::shared_ptr<const T> Config(std::string_view name) {
    return std::static_pointer_cast<const T>(ConfigOf(typeid(T), name));
  }

 private:
  std::shared_ptr<const void> ConfigOf(std::type_index type, std::string_view name);

  std::shared_ptr<detail::SceneFilesState> state_;
};

}  // namespace rt
