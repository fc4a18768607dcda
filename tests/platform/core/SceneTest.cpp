#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

using namespace rt;

struct Marker : Component {
  int value = 7;
  Ref<SceneObject> link;
  Ref<Marker> peer;
  static int created;
  void OnCreate() override { ++created; }
};
int Marker::created = 0;

// Registers Marker for copying the way the scene registry does for authored fields.
void RegisterMarker() {
  ComponentTypes::Instance().Add(typeid(Marker),
                                 {"Marker", [] { return std::make_unique<Marker>(); },
                                  [](const Component& f, Component& t, const CopyMap& map) {
                                    auto& from = static_cast<const Marker&>(f);
                                    auto& to = static_cast<Marker&>(t);
                                    to.value = from.value;
                                    to.link = static_cast<SceneObject*>(map.Remap(from.link.Get()));
                                    to.peer = static_cast<Marker*>(map.Remap(from.peer.Get()));
                                  }});
}

class SceneTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    RegisterMarker();
    Marker::created = 0;
  }
  // A scene "Next" with one object "next" holding a Marker.
  void RegisterNext(double loadSeconds) {
    world().RegisterScene("Next", {[](Scene& s) {
                                     s.CreateRoot("next").AddComponent<Marker>();
                                     return true;
                                   },
                                   loadSeconds});
  }
};

TEST_F(SceneTest, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
  SceneObject& outside = scene().CreateRoot("outside");
  SceneObject& tpl = world().CreateTemplate("Popup");
  SceneObject& child = tpl.CreateChild("Child");
  Marker& rootMarker = tpl.AddComponent<Marker>();
  Marker& childMarker = child.AddComponent<Marker>();
  rootMarker.value = 3;
  rootMarker.link = &child;
  rootMarker.peer = &childMarker;
  childMarker.link = &outside;
  EXPECT_EQ(Marker::created, 0) << "templates run no hooks";

  SceneObject& copy = world().Instantiate(tpl, &outside.GetTransform());
  auto* copyRoot = copy.GetComponent<Marker>();
  SceneObject* copyChild =
      copy.GetTransform().Find("Child") ? &copy.GetTransform().Find("Child")->Owner() : nullptr;
  ASSERT_TRUE(copyRoot && copyChild);
  EXPECT_EQ(copyRoot->value, 3);
  EXPECT_EQ(copyRoot->link.Get(), copyChild);
  EXPECT_EQ(copyRoot->peer.Get(), copyChild->GetComponent<Marker>());
  EXPECT_EQ(copyChild->GetComponent<Marker>()->link.Get(), &outside);
  EXPECT_EQ(Marker::created, 2) << "the copy's hooks ran once it was built";
  EXPECT_EQ(copy.Parent(), &outside);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  RegisterNext(0.2);
  SceneObject& old = scene().CreateRoot("old");
  Ref<SceneObject> oldRef(old);
  auto load = world().LoadSceneAsync("Next");
  load->allowSceneActivation = false;
  Step(0.1);
  EXPECT_NEAR(load->Progress(), 0.45, 1e-4);
  Step(0.5);
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_TRUE(oldRef);
  EXPECT_EQ(world().FindAll<Marker>(World::Inactive::Include).size(), 0u) << "a loading scene is not found";

  load->allowSceneActivation = true;
  Step(0.1);
  EXPECT_TRUE(load->IsDone());
  EXPECT_FALSE(oldRef) << "the old scene was replaced";
  ASSERT_EQ(world().LoadedScenes().size(), 1u);
  EXPECT_EQ(world().LoadedScenes()[0]->Name(), "Next");
  EXPECT_EQ(Marker::created, 1);
}

TEST_F(SceneTest, PersistentObjectsSurviveSceneLoads) {
  RegisterNext(0);
  SceneObject& keeper = scene().CreateRoot("keeper");
  keeper.AddComponent<Marker>();
  SceneObject& child = keeper.CreateChild("child");
  world().DontDestroyOnLoad(child);
  EXPECT_TRUE(log.TakeWarning("is not a root object"));
  world().DontDestroyOnLoad(keeper);
  Ref<SceneObject> ref(keeper);
  ASSERT_TRUE(world().LoadScene("Next"));
  EXPECT_TRUE(ref);
  EXPECT_TRUE(keeper.ActiveInHierarchy());
  EXPECT_TRUE(keeper.BelongsToLoadedScene());
  EXPECT_EQ(world().FindAll<Marker>(World::Inactive::Skip).size(), 2u);
}

TEST_F(SceneTest, UnknownOrFailingScenesAreReportedAndChangeNothing) {
  scene().CreateRoot("stays");
  auto missing = world().LoadSceneAsync("Nowhere");
  EXPECT_TRUE(missing->IsDone());
  EXPECT_TRUE(missing->Failed());
  EXPECT_TRUE(log.TakeError("scene \"Nowhere\" cannot be loaded"));
  world().RegisterScene("Broken", {[](Scene&) { return false; }, 0});
  EXPECT_FALSE(world().LoadScene("Broken"));
  EXPECT_TRUE(log.TakeError("scene \"Broken\" failed to build"));
  EXPECT_NE(scene().FindRoot("stays"), nullptr);
}

TEST_F(SceneTest, TransformWorldPoseComposesParentRotationAndScale) {
  SceneObject& parent = scene().CreateRoot("p");
  SceneObject& child = parent.CreateChild("c");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  child.GetTransform().SetLocalPosition({1, 0, 0});
  const glm::vec3 p = child.GetTransform().Position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);  // counter-clockwise quarter turn of (2, 0)
  EXPECT_NEAR(parent.GetTransform().LocalEulerAngles().z, 90, 1e-3);

  child.GetTransform().SetParent(nullptr, Transform::KeepWorld::Yes);
  EXPECT_NEAR(child.GetTransform().LocalPosition().y, 2, 1e-5);
  EXPECT_NEAR(child.GetTransform().LocalScale().x, 2, 1e-5);
  EXPECT_NEAR(child.GetTransform().LocalEulerAngles().z, 90, 1e-3);
}

TEST_F(SceneTest, SiblingOrderCanBeChangedAndCyclesAreRefused) {
  SceneObject& p = scene().CreateRoot("p");
  SceneObject& a = p.CreateChild("a");
  SceneObject& b = p.CreateChild("b");
  a.GetTransform().SetAsLastSibling();
  EXPECT_EQ(p.Children()[0].get(), &b);
  EXPECT_EQ(a.GetTransform().SiblingIndex(), 1);
  p.GetTransform().SetParent(&a.GetTransform());
  EXPECT_TRUE(log.TakeError("cannot become a child of its own descendant"));
  EXPECT_EQ(p.Parent(), nullptr);
}

}  // namespace
