#pragma once
// A fresh world with a throwaway asset folder and a SceneFiles reading it.

#include <memory>
#include <string>

#include "platform/scene/SceneFiles.h"
#include "support/TempAssetDir.h"
#include "support/WorldFixture.h"

namespace scenetest {

class SceneFilesFixture : public test::WorldFixture {
 protected:
  void Write(const std::string& relative, const std::string& text) { assets_.Write(relative, text); }

  rt::SceneFiles& files() {
    if (!files_) files_ = std::make_unique<rt::SceneFiles>(world(), assets_.Path());
    return *files_;
  }

  // Registers the folder's scenes and loads one, replacing the loaded scenes.
  bool Load(const std::string& name) {
    files().RegisterScenes();
    return world().LoadScene(name);
  }

  // The object at `path` ("Root/Child") in the loaded scenes, or nullptr.
  rt::SceneObject* Object(const std::string& path) {
    const auto slash = path.find('/');
    for (rt::Scene* s : world().LoadedScenes())
      if (rt::SceneObject* root = s->FindRoot(path.substr(0, slash))) {
        if (slash == std::string::npos) return root;
        if (rt::Transform* t = root->GetTransform().Find(path.substr(slash + 1))) return &t->Owner();
      }
    return nullptr;
  }

  template <class T>
  T* Get(const std::string& path) {
    rt::SceneObject* o = Object(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // Takes the error line equal to `expected`; false (the line stays) when there is none.
  bool TakeExactError(const std::string& expected) {
    for (auto& l : log.Lines())
      if (l.level == rt::LogLevel::Error && l.text == expected) return log.TakeError(expected);
    return false;
  }

  std::string Errors() const {
    std::string out;
    for (auto& l : log.Lines())
      if (l.level == rt::LogLevel::Error) out += "\n  " + l.text;
    return out;
  }

 private:
  test::TempAssetDir assets_;
  std::unique_ptr<rt::SceneFiles> files_;
};

}  // namespace scenetest
