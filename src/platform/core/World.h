#pragma once
// The world: scenes and their objects, the clock, and one frame in a fixed order:
//   1. advance the clock (game delta = real delta x time scale at the frame's start)
//   2. input phase (platform events -> pointer events, Back key)
//   3. pending first-frame hooks, then per-frame hooks of active components (hierarchy order),
//      then every-frame callbacks
//   4. timers and delays (game time, real time), then work posted to the main thread
//   5. routines whose waits are over; frame systems of higher layers (tweens)
//   6. render phase
//   7. end-of-frame waits; scene activation of a finished load; deferred destruction
// Exactly one world exists at a time; World::Current() reaches it (static holders and lookups
// need it). Tests make a fresh one per case with a manual clock.

#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TimedRoutine.h"
#include "platform/core/TimerQueue.h"

namespace rt {

// Builds a scene's content into an empty scene; returns false (after logging why) on failure.
struct SceneSource {
  std::function<bool(Scene&)> build;
  double loadSeconds = 0;  // simulated background-load duration (real time) before it may activate
};

// The state of one asynchronous scene load. Progress rises to 0.9 and holds there until
// `allowSceneActivation` is set; the scene then replaces the loaded scenes at the end of a frame.
class SceneLoad {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  bool allowSceneActivation = true;

 private:
  friend class World;
  std::string name_;
  std::unique_ptr<Scene> staging_;
  double elapsed_ = 0;
  double loadSeconds_ = 0;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

enum class FramePhase { Input, Render };

class World {
 public:
  explicit World(std::unique_ptr<ClockSource> clock = std::make_unique<SteadyClock>());
  ~World();  // destroys every scene with its hooks (deactivation, then destruction)
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();  // asserts that a world exists
  static World* CurrentOrNull();

  // ---- Time and frames
  const TimeState& Time() const { return time_; }
  // A scale below 0, NaN or infinite is refused with an error line; the scale stays as it was.
  void SetTimeScale(float scale);
  void RunFrame();
  // Manual clock only: advances it by `seconds` and runs one frame.
  void Step(double seconds);
  // Runs frames of `dt` until `seconds` have passed (manual clock only).
  void StepFor(double seconds, double dt = 1.0 / 60);
  void SetPhaseHandler(FramePhase phase, std::function<void()> handler);

  // ---- Scenes
  Scene& CreateScene(std::string name);  // a new, empty, loaded scene (last in load order)
  Scene& PersistentScene() { return *persistent_; }
  Scene& TemplateScene() { return *templates_; }
  std::vector<Scene*> LoadedScenes() const;
  void RegisterScene(std::string name, SceneSource source);
  bool HasScene(const std::string& name) const;
  // Starts loading; an unknown or failing scene is logged and gives a done, failed load.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  // Loads and activates at once, replacing the loaded scenes; false when it failed. Called inside a
  // frame or a hook, it activates at the end of the (next) frame instead, when no hook runs on the
  // objects it replaces.
  bool LoadScene(const std::string& name);
  // Moves a root object (and its subtree) into the persistent scene. Non-root objects are refused
  // with a warning, as only whole trees can survive a scene load.
  void DontDestroyOnLoad(SceneObject& object);
  // Moves a root object (and its subtree) to the end of `scene`'s roots; hooks then run as the new
  // scene asks (none in the template store or a staging scene). Non-root objects are refused with a
  // warning. Scene files build into a private scene first and move the result in, all or nothing.
  void MoveToScene(SceneObject& root, Scene& scene);
  // The same for many roots, in their order, in time linear in their number and their scenes' sizes.
  void MoveToScene(std::span<SceneObject* const> roots, Scene& scene);

  // ---- Objects
  // Copies `original` (a template or a live object) as the last child of `parent` (or as a root of
  // the first loaded scene when null). References inside the copied tree point at the copy; those to
  // the outside keep their targets. Hooks of the copy run once the whole tree is built.
  SceneObject& Instantiate(const SceneObject& original, Transform* parent);
  // A new template (an object of no live scene), for building copies from code.
  SceneObject& CreateTemplate(std::string name);

  enum class Inactive { Skip, Include };
  enum class Templates { Skip, Include };
  // Every component of type T: loaded scenes in load order, then the persistent scene, then
  // templates; depth first, children in sibling order; components in order.
  template <class T>
  std::vector<T*> FindAll(Inactive inactive, Templates templates = Templates::Skip) const;
  template <class T>
  T* FindFirst(Inactive inactive, Templates templates = Templates::Skip) const;
  // First active object with this name (depth-first over the live scenes), or nullptr.
  SceneObject* FindActiveObject(std::string_view name) const;
  // Every live object with this name in the order above, inactive ones included and templates
  // and objects marked for destruction left out.
  std::vector<SceneObject*> FindObjectsNamed(std::string_view name) const;

  // ---- Services of the frame loop
  TimerQueue& Timers() { return timers_; }
  RoutineRunner& Routines() { return routines_; }
  // The world's instance of a frame system (see FrameSystem.h), made on first use.
  template <class T>
  requires std::derived_from<T, FrameSystem> T& System();
  const std::shared_ptr<MainThreadQueue>& MainQueue() const { return mainQueue_; }
  // Called every frame after the per-frame hooks, until disposed.
  Subscription EveryFrame(std::function<void()> callback);

  // Focus from the window (or a test): OnFocusChanged on every active component.
  void SetFocus(bool hasFocus);
  bool HasFocus() const { return hasFocus_; }
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  void CancelQuit() { quitRequested_ = false; }  // the soak mode loads the scene again instead

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;

  template <class F>
  void ForEachObject(Inactive inactive, Templates templates, F&& f) const;
  // Brings every component of the subtree to the state its object's activity asks for.
  void Refresh(SceneObject& object);
  void RefreshComponent(Component& c, bool wantActive);
  void MarkForDestruction(Object& object);
  void FlushDestroyed();
  void DestroyNow(SceneObject& object);
  void DestroyComponentNow(Component& c);
  void EndComponent(Component& c);  // deactivation (if active), then the destruction hook
  void TearDown(SceneObject& object);
  void RunFirstFrameHooks();
  void RunUpdates();
  void AdvanceLoads();
  void ActivateLoad(SceneLoad& load);
  FrameSystem* FindSystem(std::type_index type) const;
  FrameSystem& AddSystem(std::type_index type, std::unique_ptr<FrameSystem> system);
  void UnloadScene(Scene& scene);
  std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, Scene& scene, CopyMap& map,
                                        std::vector<std::pair<const Component*, Component*>>& pairs);
  std::unique_ptr<Scene> BuildStaging(const std::string& name, const SceneSource& source);

  std::unique_ptr<ClockSource> clock_;
  ManualClock* manualClock_ = nullptr;
  double lastClock_ = 0;
  TimeState time_;
  bool inFrame_ = false;
  bool hasFocus_ = true;
  bool quitRequested_ = false;

  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> templates_;
  std::vector<std::pair<std::string, SceneSource>> sources_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;

  std::vector<Ref<Component>> firstFrameQueue_;
  std::vector<Component*> updateSnapshot_;
  std::vector<Ref<Object>> destroyQueue_;

  TimerQueue timers_;
  RoutineRunner routines_;
  std::vector<std::pair<std::type_index, std::unique_ptr<FrameSystem>>> systems_;
  std::shared_ptr<MainThreadQueue> mainQueue_ = std::make_shared<MainThreadQueue>();
  std::function<void()> inputPhase_, renderPhase_;

  struct FrameCallback;
  std::vector<std::shared_ptr<FrameCallback>> frameCallbacks_;

  struct WalkGuard;
  int walking_ = 0;  // lifecycle walks (and so hooks) in progress
};

template <class T>
requires std::derived_from<T, FrameSystem> T& World::System() {
  if (FrameSystem* found = FindSystem(typeid(T))) return static_cast<T&>(*found);
  return static_cast<T&>(AddSystem(typeid(T), std::make_unique<T>()));
}

template <class F>
void World::ForEachObject(Inactive inactive, Templates templates, F&& f) const {
  auto walk = [&](const Scene& scene) {
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
      const SceneObject& root = *scene.roots_[i];
      root.VisitDepthFirst(
          inactive == Inactive::Include ? SceneObject::Inactive::Include : SceneObject::Inactive::Skip,
          [&](const SceneObject& o) {
            f(o);
            return true;
          });
    }
  };
  for (auto& s : loaded_) walk(*s);
  walk(*persistent_);
  if (templates == Templates::Include) walk(*templates_);
}

template <class T>
std::vector<T*> World::FindAll(Inactive inactive, Templates templates) const {
  std::vector<T*> out;
  ForEachObject(inactive, templates, [&](const SceneObject& o) {
    for (auto& c : o.Components())
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  });
  return out;
}

template <class T>
T* World::FindFirst(Inactive inactive, Templates templates) const {
  T* found = nullptr;
  ForEachObject(inactive, templates, [&](const SceneObject& o) {
    if (found) return;
    for (auto& c : o.Components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
        found = t;
        return;
      }
  });
  return found;
}

}  // namespace rt
