#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Log.h"

namespace rt {

namespace {
World* g_current = nullptr;
constexpr double kMaxRealDelta = 0.25;  // a stall (window drag, debugger) must not jump animations

// Handles to a list of owned objects, taken before a walk whose hooks may move or add objects.
std::vector<Ref<SceneObject>> Snapshot(const std::vector<std::unique_ptr<SceneObject>>& objects) {
  std::vector<Ref<SceneObject>> out;
  out.reserve(objects.size());
  for (auto& o : objects) out.emplace_back(*o);
  return out;
}

// Visits each object of `objects` through handles, again while a pass did something: `visit` says
// whether it did, and hooks it runs may add objects to the list (or move some out).
template <class F>
void VisitUntilDone(const std::vector<std::unique_ptr<SceneObject>>& objects, F&& visit) {
  for (bool again = !objects.empty(); again;) {
    again = false;
    for (auto& ref : Snapshot(objects))
      if (SceneObject* o = ref.Get()) again = visit(*o) || again;
  }
}
}  // namespace

// Counts the lifecycle walks in progress: while hooks run, nothing may be torn down under them.
struct World::WalkGuard {
  World& world;
  explicit WalkGuard(World& w) : world(w) { ++world.walking_; }
  ~WalkGuard() { --world.walking_; }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;
};

struct World::FrameCallback final : detail::DisposableNode {
  std::function<void()> fn;
  bool alive = true;
  void Dispose() override { alive = false; }  // fn is released at compaction, never while it runs
};

World::World(std::unique_ptr<ClockSource> clock)
    : clock_(std::move(clock)),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", Scene::Kind::Persistent)),
      templates_(std::make_unique<Scene>(*this, "", Scene::Kind::Templates)) {
  assert(!g_current && "World: only one world may exist at a time");
  g_current = this;
  manualClock_ = dynamic_cast<ManualClock*>(clock_.get());
  lastClock_ = clock_->NowSeconds();
}

World::~World() {
  mainQueue_->Close();
  for (std::size_t i = 0; i < loaded_.size(); ++i) UnloadScene(*loaded_[i]);  // hooks may add scenes
  loaded_.clear();
  UnloadScene(*persistent_);
  for (auto& load : loads_) load->staging_.reset();
  templates_->roots_.clear();
  frameCallbacks_.clear();
  systems_.clear();
  g_current = nullptr;
}

World& World::Current() {
  assert(g_current && "World::Current: no world exists; create one first (tests: use the world fixture)");
  return *g_current;
}
World* World::CurrentOrNull() { return g_current; }

// ---- Time and frames

void World::SetTimeScale(float scale) {
  // A negative, NaN or infinite scale would run game time backwards or make every wait meaningless.
  if (!std::isfinite(scale) || scale < 0) {
    Log::Error("SetTimeScale: {} is not a time scale (a finite number, 0 or more); it stays {}", scale,
               time_.timeScale);
    return;
  }
  if (scale != time_.timeScale) ++time_.timeScaleChanges;
  time_.timeScale = scale;
}

void World::SetPhaseHandler(FramePhase phase, std::function<void()> handler) {
  (phase == FramePhase::Input ? inputPhase_ : renderPhase_) = std::move(handler);
}

void World::Step(double seconds) {
  assert(manualClock_ && "World::Step needs a ManualClock");
  manualClock_->Advance(seconds);
  RunFrame();
}

void World::StepFor(double seconds, double dt) {
  for (double t = 0; t + kTimeEpsilon < seconds; t += dt) Step(std::min(dt, seconds - t));
}

void World::RunFrame() {
  assert(!inFrame_ && "World::RunFrame: frames do not nest");
  inFrame_ = true;
  const double now = clock_->NowSeconds();
  double realDelta = std::max(0.0, now - lastClock_);
  lastClock_ = now;
  if (!manualClock_) realDelta = std::min(realDelta, kMaxRealDelta);
  const double gameDelta = realDelta * time_.timeScale;
  time_.realDelta = static_cast<float>(realDelta);
  time_.gameDelta = static_cast<float>(gameDelta);
  time_.realTime += realDelta;
  time_.gameTime += gameDelta;
  ++time_.frameCount;
  timers_.SetNow(time_.gameTime, time_.realTime);

  if (inputPhase_) inputPhase_();

  RunFirstFrameHooks();
  RunUpdates();

  timers_.Run();
  mainQueue_->Drain();

  routines_.ResumeDue();
  // By index: an update may make another system.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Update(gameDelta, realDelta);

  if (renderPhase_) renderPhase_();

  routines_.ResumeEndOfFrame();
  AdvanceLoads();
  FlushDestroyed();
  inFrame_ = false;
}

void World::RunFirstFrameHooks() {
  // The queue may grow while it runs (objects made in a first-frame hook); those start now too.
  for (std::size_t i = 0; i < firstFrameQueue_.size(); ++i) {
    Component* c = firstFrameQueue_[i].Get();
    if (!c || c->started_) continue;
    c->startQueued_ = false;
    if (!c->active_ || c->destroying_) continue;  // queued again at its next activation
    c->started_ = true;
    c->OnFirstFrame();
  }
  firstFrameQueue_.clear();
}

void World::RunUpdates() {
  updateSnapshot_.clear();
  ForEachObject(Inactive::Skip, Templates::Skip, [&](const SceneObject& o) {
    for (auto& c : o.Components())
      if (c->active_ && c->started_) updateSnapshot_.push_back(c.get());
  });
  // Nothing is deleted before the end of the frame, so the snapshot's pointers stay valid.
  for (Component* c : updateSnapshot_)
    if (c->active_ && c->started_ && !c->destroying_) c->OnUpdate();

  const std::size_t n = frameCallbacks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto cb = frameCallbacks_[i];
    if (cb->alive) cb->fn();
  }
  std::erase_if(frameCallbacks_, [](const auto& cb) { return !cb->alive; });
}

Subscription World::EveryFrame(std::function<void()> callback) {
  // The node is reference counted by itself: its first count belongs to the Subscription, and the
  // list's shared_ptr holds a second one (released by its deleter).
  auto* cb = new FrameCallback;
  cb->fn = std::move(callback);
  cb->Retain();
  frameCallbacks_.push_back(std::shared_ptr<FrameCallback>(cb, [](FrameCallback* p) { p->Release(); }));
  return Subscription(cb);
}

FrameSystem* World::FindSystem(std::type_index type) const {
  for (auto& [t, system] : systems_)
    if (t == type) return system.get();
  return nullptr;
}

FrameSystem& World::AddSystem(std::type_index type, std::unique_ptr<FrameSystem> system) {
  systems_.emplace_back(type, std::move(system));
  return *systems_.back().second;
}

// ---- Lifecycle

void World::Refresh(SceneObject& o) {
  WalkGuard guard(*this);
  const bool active = o.ActiveInHierarchy();
  auto components = [&] {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      RefreshComponent(c, o.ActiveInHierarchy() && !c.destroying_);
    }
  };
  // A hook may move a child elsewhere (its move refreshes it) or add one (refreshed as it is added);
  // the others are each visited once.
  auto children = [&] {
    if (o.children_.empty()) return;
    for (auto& ref : Snapshot(o.children_))
      if (SceneObject* child = ref.Get(); child && child->parent_ == &o) Refresh(*child);
  };
  if (active) {
    components();
    children();
  } else {
    children();
    components();
  }
}

void World::RefreshComponent(Component& c, bool wantActive) {
  WalkGuard guard(*this);
  if (wantActive && !c.active_) {
    if (!c.created_) {
      c.created_ = true;
      c.OnCreate();
      // The creation hook may have deactivated or destroyed its object, or activated itself already.
      if (c.active_ || !c.owner_->ActiveInHierarchy() || c.destroying_) return;
    }
    c.active_ = true;
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      firstFrameQueue_.emplace_back(c);
    }
    c.OnActivate();
  } else if (!wantActive && c.active_) {
    c.active_ = false;
    routines_.StopAllOf(c);
    c.untilDeactivated_.Clear();
    c.OnDeactivate();
    // What the hook tied to "until deactivated" ends with this deactivation, unless the hook
    // activated the component again (the new activation owns the bag then).
    if (!c.active_) c.untilDeactivated_.Clear();
  }
}

void World::MarkForDestruction(Object& object) { destroyQueue_.emplace_back(object); }

void World::FlushDestroyed() {
  while (!destroyQueue_.empty()) {
    auto batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : batch) {
      Object* o = ref.Get();
      if (!o) continue;  // already gone with its object or an ancestor
      if (auto* so = dynamic_cast<SceneObject*>(o))
        DestroyNow(*so);
      else
        DestroyComponentNow(static_cast<Component&>(*o));
    }
  }
}

void World::TearDown(SceneObject& o) {
  o.destroying_ = true;
  SceneObject::HierarchyChanged();
  Refresh(o);  // deactivation, children first
  // Destruction hooks, children first. A child a hook moves elsewhere is no longer torn down here; one
  // a hook moves in is.
  VisitUntilDone(o.children_, [&](SceneObject& child) {
    if (child.parent_ != &o || child.destroying_) return false;
    TearDown(child);
    return true;
  });
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!c.destroying_) EndComponent(c);
  }
}

void World::EndComponent(Component& c) {
  c.destroying_ = true;
  RefreshComponent(c, false);  // deactivation, if active
  routines_.StopAllOf(c);
  c.untilDeactivated_.Dispose();
  c.untilDestroyed_.Dispose();
  if (c.created_) c.OnDestroyed();
}

void World::DestroyNow(SceneObject& o) {
  TearDown(o);
  auto& siblings = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &o; });
  if (it == siblings.end()) return;
  std::unique_ptr<SceneObject> doomed = std::move(*it);
  siblings.erase(it);
}

void World::DestroyComponentNow(Component& c) {
  SceneObject& o = *c.owner_;
  if (!c.destroying_) EndComponent(c);
  auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == &c; });
  if (it == o.components_.end()) return;
  std::unique_ptr<Component> doomed = std::move(*it);
  o.components_.erase(it);
}

void World::SetFocus(bool hasFocus) {
  WalkGuard guard(*this);
  hasFocus_ = hasFocus;
  std::vector<Ref<Component>> active;
  ForEachObject(Inactive::Skip, Templates::Skip, [&](const SceneObject& o) {
    for (auto& c : o.Components())
      if (c->active_) active.emplace_back(*c);
  });
  for (auto& ref : active)
    if (Component* c = ref.Get(); c && c->active_) c->OnFocusChanged(hasFocus);
}

// ---- Scenes

Scene& World::CreateScene(std::string name) {
  loaded_.push_back(std::make_unique<Scene>(*this, std::move(name), Scene::Kind::Loaded));
  return *loaded_.back();
}

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : loaded_) out.push_back(s.get());
  return out;
}

void World::RegisterScene(std::string name, SceneSource source) {
  for (auto& [n, s] : sources_)
    if (n == name) {
      s = std::move(source);
      return;
    }
  sources_.emplace_back(std::move(name), std::move(source));
}

bool World::HasScene(const std::string& name) const {
  return std::any_of(sources_.begin(), sources_.end(), [&](auto& p) { return p.first == name; });
}

std::unique_ptr<Scene> World::BuildStaging(const std::string& name, const SceneSource& source) {
  auto staging = std::make_unique<Scene>(*this, name, Scene::Kind::Staging);
  if (!source.build(*staging)) return nullptr;
  return staging;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->name_ = name;
  auto it = std::find_if(sources_.begin(), sources_.end(), [&](auto& p) { return p.first == name; });
  if (it == sources_.end()) {
    Log::Error("scene \"{}\" cannot be loaded: no scene of that name is registered", name);
  } else if (auto staging = BuildStaging(name, it->second)) {
    load->staging_ = std::move(staging);
    load->loadSeconds_ = it->second.loadSeconds;
    load->elapsed_ = -time_.realTime;  // elapsed = now - request time
    loads_.push_back(load);
    return load;
  } else {
    Log::Error("scene \"{}\" failed to build; the current scene stays", name);
  }
  load->failed_ = true;
  load->done_ = true;
  return load;
}

bool World::LoadScene(const std::string& name) {
  auto load = LoadSceneAsync(name);
  if (load->Failed()) return false;
  // Inside a frame, or inside a hook run between frames, it activates at the end of the (next) frame,
  // once no walk is running over the objects it replaces; it waits for no simulated load time.
  if (inFrame_ || walking_ > 0) {
    load->loadSeconds_ = 0;
    return true;
  }
  std::erase(loads_, load);
  ActivateLoad(*load);
  return true;
}

void World::AdvanceLoads() {
  for (std::size_t i = 0; i < loads_.size(); ++i) {
    auto load = loads_[i];
    const double elapsed = time_.realTime + load->elapsed_;
    load->progress_ = load->loadSeconds_ <= 0
                          ? 0.9f
                          : static_cast<float>(std::min(0.9, 0.9 * elapsed / load->loadSeconds_));
    if (load->progress_ >= 0.9f && load->allowSceneActivation) {
      loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i--));
      ActivateLoad(*load);
    }
  }
}

void World::ActivateLoad(SceneLoad& load) {
  WalkGuard guard(*this);
  auto old = std::move(loaded_);
  loaded_.clear();
  for (auto& s : old) UnloadScene(*s);
  old.clear();
  Scene& scene = *load.staging_;
  scene.kind_ = Scene::Kind::Loaded;
  SceneObject::HierarchyChanged();
  loaded_.push_back(std::move(load.staging_));
  // A creation hook may move its root to the persistent scene: every root of the load is still visited.
  for (auto& ref : Snapshot(scene.roots_))
    if (SceneObject* root = ref.Get()) Refresh(*root);
  load.progress_ = 1;
  load.done_ = true;
}

void World::UnloadScene(Scene& scene) {
  WalkGuard guard(*this);
  // Hooks may move roots out (they survive) or add roots (torn down too).
  VisitUntilDone(scene.roots_, [&](SceneObject& root) {
    if (root.parent_ || &root.GetScene() != &scene || root.destroying_) return false;
    TearDown(root);
    return true;
  });
  scene.roots_.clear();
}

void World::DontDestroyOnLoad(SceneObject& object) {
  if (object.parent_) {
    Log::Warning("DontDestroyOnLoad: \"{}\" is not a root object; only whole trees survive scene loads",
                 object.Name());
    return;
  }
  if (&object.GetScene() == persistent_.get()) return;
  auto& roots = object.scene_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == &object; });
  if (it == roots.end()) return;
  const bool wasLive = object.scene_->IsLive();
  std::unique_ptr<SceneObject> moving = std::move(*it);
  roots.erase(it);
  moving->SetSceneRecursive(*persistent_);
  persistent_->roots_.push_back(std::move(moving));
  // From one live scene to another nothing changes; refreshing then would run the rest of a
  // creation walk early, from inside the hook that asked for the move.
  if (!wasLive) Refresh(object);
}

void World::MoveToScene(SceneObject& root, Scene& scene) {
  SceneObject* const one[] = {&root};
  MoveToScene(one, scene);
}

void World::MoveToScene(std::span<SceneObject* const> roots, Scene& scene) {
  // Every moving root is taken out of its scene in one pass over that scene's roots (an erase per
  // root would make a wide scene's load quadratic).
  std::unordered_set<const SceneObject*> moving;
  std::unordered_set<Scene*> sources;
  for (SceneObject* root : roots) {
    if (root->parent_) {
      Log::Warning("MoveToScene: \"{}\" is not a root object; only whole trees move between scenes",
                   root->Name());
      continue;
    }
    if (&root->GetScene() == &scene) continue;
    moving.insert(root);
    sources.insert(root->scene_);
  }
  std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> taken;
  for (Scene* from : sources) {
    auto& list = from->roots_;
    std::size_t kept = 0;
    for (auto& p : list) {
      if (moving.contains(p.get()))
        taken.emplace(p.get(), std::move(p));
      else
        list[kept++] = std::move(p);
    }
    list.resize(kept);
  }
  for (SceneObject* root : roots) {
    auto it = taken.find(root);
    if (it == taken.end()) continue;
    const bool wasLive = root->scene_->IsLive();
    root->SetSceneRecursive(scene);
    scene.roots_.push_back(std::move(it->second));
    if (wasLive != scene.IsLive()) Refresh(*root);
  }
}

// ---- Objects

SceneObject& World::CreateTemplate(std::string name) { return templates_->CreateRoot(std::move(name)); }

std::unique_ptr<SceneObject> World::CopyTree(const SceneObject& original, Scene& scene, CopyMap& map,
                                             std::vector<std::pair<const Component*, Component*>>& pairs) {
  auto copy = std::make_unique<SceneObject>(original.Name(), scene);
  copy->activeSelf_ = original.activeSelf_;  // a new object: nothing cached yet
  const Transform& from = original.GetTransform();
  Transform& to = copy->GetTransform();
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
  map.Add(&original, copy.get());
  for (auto& c : original.components_) {
    const Component& component = *c;
    const ComponentType* type = ComponentTypes::Instance().Find(typeid(component));
    if (!type) {
      Log::Error("Instantiate: a component of \"{}\" has an unregistered type ({}); it was not copied",
                 original.Name(), typeid(component).name());
      continue;
    }
    auto made = type->create();
    made->owner_ = copy.get();
    map.Add(c.get(), made.get());
    pairs.emplace_back(c.get(), made.get());
    copy->components_.push_back(std::move(made));
  }
  for (auto& child : original.children_) {
    auto childCopy = CopyTree(*child, scene, map, pairs);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

SceneObject& World::Instantiate(const SceneObject& original, Transform* parent) {
  Scene& scene = parent ? parent->Owner().GetScene() : (loaded_.empty() ? *persistent_ : *loaded_.front());
  CopyMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  auto copy = CopyTree(original, scene, map, pairs);
  // The copy knows its parent while its fields are copied, so fields placed relative to the parent
  // (a UI rectangle's anchored position) are placed in the new parent.
  if (parent) {
    copy->parent_ = &parent->Owner();
    SceneObject::HierarchyChanged();
  }
  for (auto& [from, to] : pairs) ComponentTypes::Instance().Find(typeid(*from))->copyFields(*from, *to, map);
  SceneObject& ref = *copy;
  if (parent) {
    parent->Owner().children_.push_back(std::move(copy));
  } else {
    scene.roots_.push_back(std::move(copy));
  }
  Refresh(ref);
  return ref;
}

SceneObject* World::FindActiveObject(std::string_view name) const {
  SceneObject* found = nullptr;
  ForEachObject(Inactive::Skip, Templates::Skip, [&](const SceneObject& o) {
    if (!found && o.Name() == name) found = const_cast<SceneObject*>(&o);
  });
  return found;
}

std::vector<SceneObject*> World::FindObjectsNamed(std::string_view name) const {
  std::vector<SceneObject*> found;
  ForEachObject(Inactive::Include, Templates::Skip, [&](const SceneObject& o) {
    if (o.Name() == name && !o.IsDestroyPending()) found.push_back(const_cast<SceneObject*>(&o));
  });
  return found;
}

}  // namespace rt
