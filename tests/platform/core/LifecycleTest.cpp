#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using rt::Component;
using rt::Ref;
using rt::SceneObject;

// Records every hook it gets into a shared journal, as "name:Hook".
struct Journal {
  std::vector<std::string> lines;
  void Clear() { lines.clear(); }
};

class Recorder : public Component {
 public:
  Recorder(Journal& j, std::string name) : journal_(&j), name_(std::move(name)) {}
  std::function<void(Recorder&)> onCreate, onActivate, onUpdate, onFirstFrame, onDeactivate, onDestroy;

 protected:
  void OnCreate() override { Note("Create", onCreate); }
  void OnActivate() override { Note("Activate", onActivate); }
  void OnFirstFrame() override { Note("FirstFrame", onFirstFrame); }
  void OnUpdate() override { Note("Update", onUpdate); }
  void OnDeactivate() override { Note("Deactivate", onDeactivate); }
  void OnDestroyed() override { Note("Destroyed", onDestroy); }
  void OnFocusChanged(bool focus) override { Note(focus ? "Focus" : "Blur", nullptr); }

 private:
  void Note(const char* hook, const std::function<void(Recorder&)>& extra) {
    journal_->lines.push_back(name_ + ":" + hook);
    if (extra) extra(*this);
  }
  Journal* journal_;
  std::string name_;
};

class LifecycleTest : public test::WorldFixture {
 protected:
  Journal j;
  Recorder& Add(SceneObject& o, const std::string& name) { return o.AddComponent<Recorder>(j, name); }
  using Lines = std::vector<std::string>;
};

TEST_F(LifecycleTest, ComponentOnActiveObjectGetsCreateActivateAtOnceAndFirstFrameBeforeUpdate) {
  SceneObject& o = scene().CreateRoot("o");
  Add(o, "a");
  EXPECT_EQ(j.lines, (Lines{"a:Create", "a:Activate"}));
  Step(0.1);
  Step(0.1);
  EXPECT_EQ(j.lines, (Lines{"a:Create", "a:Activate", "a:FirstFrame", "a:Update", "a:Update"}));
}

TEST_F(LifecycleTest, ActivationOrderIsParentFirstComponentsInOrderAndDeactivationChildrenFirst) {
  SceneObject& parent = scene().CreateRoot("p");
  parent.SetActive(false);
  SceneObject& child = parent.CreateChild("c");
  Add(parent, "p1");
  Add(parent, "p2");
  Add(child, "c1");
  EXPECT_TRUE(j.lines.empty()) << "an object authored inactive runs no hooks";

  parent.SetActive(true);
  EXPECT_EQ(j.lines,
            (Lines{"p1:Create", "p1:Activate", "p2:Create", "p2:Activate", "c1:Create", "c1:Activate"}));
  j.Clear();
  parent.SetActive(false);
  EXPECT_EQ(j.lines, (Lines{"c1:Deactivate", "p1:Deactivate", "p2:Deactivate"}));
  j.Clear();
  parent.SetActive(true);
  EXPECT_EQ(j.lines, (Lines{"p1:Activate", "p2:Activate", "c1:Activate"})) << "creation runs once";
}

TEST_F(LifecycleTest, DeactivatedBeforeFirstFrameStartsAtItsNextActivation) {
  SceneObject& o = scene().CreateRoot("o");
  Add(o, "a");
  o.SetActive(false);
  Step(0.1);
  o.SetActive(true);
  j.Clear();
  Step(0.1);
  EXPECT_EQ(j.lines, (Lines{"a:FirstFrame", "a:Update"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrameAfterAllCreationHooks) {
  SceneObject& o = scene().CreateRoot("spawner");
  Recorder& spawner = Add(o, "s");
  bool spawned = false;
  spawner.onUpdate = [&](Recorder&) {
    if (spawned) return;
    spawned = true;
    SceneObject& n = scene().CreateRoot("new");
    Add(n, "n1");
    Add(n, "n2");
  };
  Step(0.1);
  EXPECT_EQ(j.lines, (Lines{"s:Create", "s:Activate", "s:FirstFrame", "s:Update", "n1:Create", "n1:Activate",
                            "n2:Create", "n2:Activate"}));
  j.Clear();
  Step(0.1);
  EXPECT_EQ(j.lines, (Lines{"n1:FirstFrame", "n2:FirstFrame", "s:Update", "n1:Update", "n2:Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRunsDeactivationThenDestruction) {
  SceneObject& o = scene().CreateRoot("o");
  SceneObject& child = o.CreateChild("c");
  Add(o, "a");
  Add(child, "b");
  Step(0.1);
  Ref<SceneObject> ref(o);
  Ref<SceneObject> childRef(child);
  j.Clear();

  o.Destroy();
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  EXPECT_TRUE(o.ActiveInHierarchy());
  Step(0.1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(j.lines,
            (Lines{"a:Update", "b:Update", "b:Deactivate", "a:Deactivate", "b:Destroyed", "a:Destroyed"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateStillUpdatesOthersThisFrame) {
  SceneObject& first = scene().CreateRoot("first");
  SceneObject& second = scene().CreateRoot("second");
  Add(first, "a").onUpdate = [&](Recorder&) { second.Destroy(); };
  Add(second, "b");
  Step(0.1);
  EXPECT_EQ(j.lines.back(), "b:Destroyed");
  EXPECT_NE(std::find(j.lines.begin(), j.lines.end(), "b:Update"), j.lines.end());
  EXPECT_EQ(scene().Roots().size(), 1u);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
  SceneObject& o = scene().CreateRoot("o");
  Recorder& a = Add(o, "a");
  Add(o, "b");
  Ref<Recorder> ra(a);
  a.Destroy();
  Step(0.1);
  EXPECT_FALSE(ra);
  EXPECT_EQ(o.Components().size(), 1u);
  ASSERT_GE(j.lines.size(), 2u);
  EXPECT_EQ(j.lines[j.lines.size() - 2], "a:Deactivate");
  EXPECT_EQ(j.lines.back(), "a:Destroyed");
}

TEST_F(LifecycleTest, NeverCreatedComponentsGetNoDestructionHook) {
  SceneObject& o = scene().CreateRoot("o");
  o.SetActive(false);
  Add(o, "a");
  o.Destroy();
  Step(0.1);
  EXPECT_TRUE(j.lines.empty());
}

TEST_F(LifecycleTest, CreationHookThatDeactivatesItsObjectSkipsActivation) {
  SceneObject& o = scene().CreateRoot("o");
  o.SetActive(false);
  Add(o, "a").onCreate = [&](Recorder&) { o.SetActive(false); };
  Add(o, "b");
  o.SetActive(true);
  EXPECT_EQ(j.lines, (Lines{"a:Create"}));
  o.SetActive(true);
  EXPECT_EQ(j.lines, (Lines{"a:Create", "a:Activate", "b:Create", "b:Activate"}));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDeactivates) {
  SceneObject& hidden = scene().CreateRoot("hidden");
  hidden.SetActive(false);
  SceneObject& o = scene().CreateRoot("o");
  Add(o, "a");
  j.Clear();
  o.GetTransform().SetParent(&hidden.GetTransform());
  EXPECT_EQ(j.lines, (Lines{"a:Deactivate"}));
  EXPECT_EQ(o.Parent(), &hidden);
}

TEST_F(LifecycleTest, TemplatesRunNoHooksAndAreSkippedByDefaultLookups) {
  SceneObject& t = world().CreateTemplate("tpl");
  Add(t, "t");
  Step(0.1);
  EXPECT_TRUE(j.lines.empty());
  EXPECT_FALSE(t.BelongsToLoadedScene());
  EXPECT_TRUE(world().FindAll<Recorder>(rt::World::Inactive::Include).empty());
  EXPECT_EQ(world().FindAll<Recorder>(rt::World::Inactive::Include, rt::World::Templates::Include).size(),
            1u);
}

TEST_F(LifecycleTest, FindAllFollowsLoadOrderThenPersistentThenTemplatesDepthFirst) {
  SceneObject& a = scene().CreateRoot("a");
  SceneObject& aChild = a.CreateChild("a.child");
  SceneObject& b = scene().CreateRoot("b");
  b.SetActive(false);
  SceneObject& kept = world().PersistentScene().CreateRoot("kept");
  Recorder& r1 = Add(kept, "kept");
  Recorder& r2 = Add(a, "a");
  Recorder& r3 = Add(aChild, "a.child");
  Recorder& r4 = Add(b, "b");
  Recorder& r5 = Add(world().CreateTemplate("t"), "t");
  using V = std::vector<Recorder*>;
  EXPECT_EQ(world().FindAll<Recorder>(rt::World::Inactive::Skip), (V{&r2, &r3, &r1}));
  EXPECT_EQ(world().FindAll<Recorder>(rt::World::Inactive::Include), (V{&r2, &r3, &r4, &r1}));
  EXPECT_EQ(world().FindAll<Recorder>(rt::World::Inactive::Include, rt::World::Templates::Include),
            (V{&r2, &r3, &r4, &r1, &r5}));
  EXPECT_TRUE(kept.BelongsToLoadedScene());
}

TEST_F(LifecycleTest, FocusReachesActiveComponentsOnly) {
  SceneObject& on = scene().CreateRoot("on");
  SceneObject& off = scene().CreateRoot("off");
  Add(on, "on");
  Add(off, "off");
  off.SetActive(false);
  j.Clear();
  world().SetFocus(false);
  world().SetFocus(true);
  EXPECT_EQ(j.lines, (Lines{"on:Blur", "on:Focus"}));
}

TEST_F(LifecycleTest, WorldTeardownDeactivatesAndDestroysEverything) {
  Add(scene().CreateRoot("o"), "a");
  Add(world().PersistentScene().CreateRoot("p"), "p");
  j.Clear();
  // The fixture's world ends here; hooks must run while it still exists.
  ResetWorldForTest();
  EXPECT_EQ(j.lines, (Lines{"a:Deactivate", "a:Destroyed", "p:Deactivate", "p:Destroyed"}));
}

// Hooks that move objects while the world walks the tree must not make it skip the objects that follow.
TEST_F(LifecycleTest, ChildReparentedByItsActivationHookDoesNotHideItsNextSibling) {
  SceneObject& elsewhere = scene().CreateRoot("elsewhere");
  SceneObject& parent = scene().CreateRoot("p");
  parent.SetActive(false);
  SceneObject& first = parent.CreateChild("first");
  SceneObject& second = parent.CreateChild("second");
  Add(first, "first").onActivate = [&](Recorder&) {
    first.GetTransform().SetParent(&elsewhere.GetTransform());
  };
  Add(second, "second");
  parent.SetActive(true);
  EXPECT_EQ(j.lines, (Lines{"first:Create", "first:Activate", "second:Create", "second:Activate"}));
  EXPECT_EQ(first.Parent(), &elsewhere);
}

TEST_F(LifecycleTest, KeepingARootAcrossLoadsFromItsCreationHookKeepsTheLoadOrder) {
  world().RegisterScene("Next", {[&](rt::Scene& s) {
                                   SceneObject& kept = s.CreateRoot("kept");
                                   Add(kept, "a").onCreate = [&](Recorder& r) {
                                     r.GetWorld().DontDestroyOnLoad(r.Owner());
                                     j.lines.push_back("a:CreateEnd");
                                   };
                                   Add(kept, "b");
                                   Add(s.CreateRoot("other"), "c");
                                   return true;
                                 },
                                 0});
  ASSERT_TRUE(world().LoadScene("Next"));
  EXPECT_EQ(j.lines, (Lines{"a:Create", "a:CreateEnd", "a:Activate", "b:Create", "b:Activate", "c:Create",
                            "c:Activate"}));
  EXPECT_EQ(world().PersistentScene().Roots().size(), 1u);
}

TEST_F(LifecycleTest, ChildMovedOutByItsDestructionHookDoesNotSpareItsNextSibling) {
  SceneObject& elsewhere = scene().CreateRoot("elsewhere");
  SceneObject& parent = scene().CreateRoot("p");
  SceneObject& first = parent.CreateChild("first");
  SceneObject& second = parent.CreateChild("second");
  Add(first, "first");
  first.AddComponent<Recorder>(j, "mover").onDestroy = [&](Recorder&) {
    first.GetTransform().SetParent(&elsewhere.GetTransform());
  };
  Add(second, "second");
  parent.Destroy();
  j.Clear();
  Step(0.1);
  EXPECT_NE(std::find(j.lines.begin(), j.lines.end(), "second:Destroyed"), j.lines.end());
}

TEST_F(LifecycleTest, ObjectMovedUnderADyingParentByATeardownHookIsDestroyedWithIt) {
  SceneObject& stray = scene().CreateRoot("stray");
  SceneObject& parent = scene().CreateRoot("p");
  Add(stray, "stray");
  Add(parent.CreateChild("child"), "child").onDestroy = [&](Recorder&) {
    stray.GetTransform().SetParent(&parent.GetTransform());
  };
  Step(0.1);
  parent.Destroy();
  j.Clear();
  Step(0.1);
  EXPECT_EQ(j.lines, (Lines{"stray:Update", "child:Update", "child:Deactivate", "child:Destroyed",
                            "stray:Deactivate", "stray:Destroyed"}));
  EXPECT_EQ(scene().Roots().size(), 0u);
}

TEST_F(LifecycleTest, SceneMadeByATeardownHookIsTornDownToo) {
  Add(scene().CreateRoot("o"), "a").onDeactivate = [&](Recorder& r) {
    Add(r.GetWorld().CreateScene("Late").CreateRoot("late"), "late");
  };
  j.Clear();
  ResetWorldForTest();
  EXPECT_EQ(j.lines, (Lines{"a:Deactivate", "late:Create", "late:Activate", "a:Destroyed", "late:Deactivate",
                            "late:Destroyed"}));
}

// A scene load asked for inside a hook waits until the walk that runs the hook is over.
TEST_F(LifecycleTest, SceneLoadRequestedByAHookReplacesTheSceneAtTheEndOfAFrame) {
  auto build = [&](std::string name, std::function<void(Recorder&)> onCreate) {
    return rt::SceneSource{[this, name, onCreate](rt::Scene& s) {
                             Add(s.CreateRoot(name), name).onCreate = onCreate;
                             return true;
                           },
                           0.5};
  };
  world().RegisterScene("First",
                        build("first", [](Recorder& r) { EXPECT_TRUE(r.GetWorld().LoadScene("Second")); }));
  world().RegisterScene("Second", build("second", nullptr));
  world().RegisterScene("Third", build("third", nullptr));
  ASSERT_TRUE(world().LoadScene("First"));  // outside a frame: at once; its hook asks for "Second"
  EXPECT_EQ(j.lines, (Lines{"first:Create", "first:Activate"}));
  Step(0.1);  // the requested load does not wait for the simulated load time
  EXPECT_EQ(j.lines, (Lines{"first:Create", "first:Activate", "first:FirstFrame", "first:Update",
                            "first:Deactivate", "first:Destroyed", "second:Create", "second:Activate"}));
  j.Clear();
  world().FindFirst<Recorder>(rt::World::Inactive::Skip)->onUpdate = [](Recorder& r) {
    EXPECT_TRUE(r.GetWorld().LoadScene("Third"));
  };
  Step(0.1);
  EXPECT_EQ(j.lines, (Lines{"second:FirstFrame", "second:Update", "second:Deactivate", "second:Destroyed",
                            "third:Create", "third:Activate"}));
  ASSERT_EQ(world().LoadedScenes().size(), 1u);
  EXPECT_EQ(world().LoadedScenes()[0]->Name(), "Third");
}

}  // namespace
