#pragma once
// The app's real main scene (assets/scenes/main.json with its templates and config assets), loaded
// into a fresh world with input installed, an in-memory store and the null audio backend. Taps go
// to an object by name, through the same input path a user's tap takes.
//
// Set ILLUSIONS_SHOTS=DIR to have Shot() write headless screenshots there (for looking at a flow);
// without it Shot() does nothing.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "illusions/HRoundChooser.h"
#include "platform/ads_sim/SimulatedAds.h"
#include "platform/core/Assets.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/store/Store.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiGroup.h"
#include "support/WorldFixture.h"

namespace test {

class MainSceneFixture : public WorldFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // The main scene plays advertisements: the simulators are its networks, as in the program.
  MainSceneFixture() {
    rt::Input::Install(world());
    rt::adsim::InstallSimulatedNetworks();
  }

  // Whether the store already holds the privacy-policy acceptance when the scene loads: flows that
  // are not about the first-start gate start past it, as a returning user does.
  enum class Policy { Accepted, Fresh };

  // Loads the main scene from the build's asset folder, or from `assetDir`; false (after the
  // loader's error line) when it cannot.
  bool LoadMain(const std::filesystem::path& assetDir = rt::Assets::Dir(), Policy policy = Policy::Accepted) {
    if (policy == Policy::Accepted) rt::Store::Current().SetInt("policy_accept", 1);
    files_ = std::make_unique<rt::SceneFiles>(world(), assetDir);
    files_->RegisterScenes();
    if (const char* dir = std::getenv("ILLUSIONS_SHOTS")) {
      std::string error;
      display_ = rt::SdlDisplay::Open({}, error);
      if (display_) {
        display_->Attach(world());
        shotDir_ = dir;
      }
    }
    return world().LoadScene("main");
  }

  // The main scene with every screen shown and a copy of every template it names on the canvas,
  // so that everything is created (and translated) under the current language.
  void ShowEverything() {
    ASSERT_TRUE(LoadMain());
    Run(0.1);
    for (const char* screen : {"Choose", "Play"}) Find(screen)->SetActive(true);
    std::vector<const rt::SceneObject*> templates;
    for (auto& root : world().TemplateScene().Roots()) templates.push_back(root.get());
    for (const rt::SceneObject* original : templates)
      world().Instantiate(*original, &Find("Canvas")->GetTransform());
    Run(0.5);
  }

  // As if the app started again in a new process: every static reset (the in-memory store with
  // them), a fresh world with input installed.
  void RestartProcess() {
    ResetWorldForTest();
    rt::ProcessStatics::ResetAll();
    rt::Input::Install(world());
  }

  void Frame() { Step(kFrame); }
  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) Frame();
  }

  // The first live object of that name, the loaded scenes before the persistent one.
  rt::SceneObject* Find(const std::string& name) {
    const std::vector<rt::SceneObject*> found = world().FindObjectsNamed(name);
    return found.empty() ? nullptr : found.front();
  }
  // Presses and releases at the centre of the named object; false when it has no screen point.
  bool Tap(const std::string& name) {
    rt::SceneObject* object = Find(name);
    return object && Tap(*object);
  }
  bool Tap(const rt::SceneObject& object) {
    auto point = rt::Input::ScreenPointOf(object);
    if (!point) return false;
    rt::Input::PointerDown(*point);
    Frame();
    rt::Input::PointerUp(*point);
    Frame();
    return true;
  }
  // The "choose" button of the carousel's centred card (only that one takes taps).
  rt::SceneObject& CentredChoose() {
    const HRoundChooser* chooser = HRoundChooser::Inst();
    const int centred = chooser ? chooser->scrollRangeInt : 0;
    return Find("Card" + std::to_string(centred))->GetTransform().Find("choose")->Owner();
  }
  void PressBack() {
    rt::Input::KeyDown(rt::Key::Back);
    Frame();
    rt::Input::KeyUp(rt::Key::Back);
    Frame();
  }
  bool Shown(const std::string& name) {
    rt::SceneObject* object = Find(name);
    return object && object->ActiveInHierarchy();
  }
  rt::UiGroup& Screen(const std::string& name) { return *Find(name)->GetComponent<rt::UiGroup>(); }

  void Shot(const std::string& name) {
    if (display_) display_->SaveScreenshot(shotDir_ + "/" + name + ".png");
  }

 private:
  std::unique_ptr<rt::SceneFiles> files_;
  std::unique_ptr<rt::SdlDisplay> display_;
  std::string shotDir_;
};

}  // namespace test
