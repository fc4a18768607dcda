#include "util/HLab.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/World.h"
#include "platform/device/Random.h"
#include "support/WorldFixture.h"
#include "util/HExt.h"

namespace {

class HLabTest : public test::WorldFixture {};

TEST_F(HLabTest, ParseStringFollowsItsTokenRules) {
  struct Row {
    const char* source;
    const char* separator;
    std::vector<std::string> expected;
  } rows[] = {
      {"a, b,,c", ",", {"a", "b", "", "c"}},
      {"a,", ",", {"a"}},
      {"  x", ",", {"x"}},
      {"x y ", ",", {"x y "}},
      {"   ", ",", {}},
      {"a,  ", ",", {"a"}},
      {" a;b", ";;", {"a;b"}},            // a longer separator never matches
      {"да ж нет", "ж", {"да ", "нет"}},  // a one-character separator of several bytes
      {"жж", "ж", {"", ""}},
      {"ёж", "ё", {"", "ж"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    EXPECT_EQ(HLab::ParseString(row.source, row.separator), row.expected);
  }
}

TEST_F(HLabTest, ParseStringOfEmptyTextLogsAndReturnsNothing) {
  EXPECT_TRUE(HLab::ParseString("", ",").empty());
  EXPECT_TRUE(log.TakeError("Источник, пустая строка"));
}

TEST_F(HLabTest, TimeStringFormats) {
  struct Row {
    float time;
    int kol;
    const char* expected;
  } rows[] = {
      {75.6f, 0, "76"},
      {75.6f, 1, "01:15"},
      {75.6f, 2, "01:15:60"},
      {75.6f, 7, "75.6"},
      {59.99f, 1, "00:59"},
      {60, 1, "01:00"},
      {5.5f, 0, "6"},
      {0, 2, "00:00:00"},
      {6000, 1, "100:00"},
      {-65, 1, "-02:-05"},  // seconds keep the sign of the time
      // Beyond the int range and NaN: no conversion to int, whose result would be undefined.
      {3e9f, 1, "50000000:00"},
      {std::numeric_limits<float>::quiet_NaN(), 1, "NaN:NaN"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.time) + " kol " + std::to_string(row.kol));
    EXPECT_EQ(HLab::TimeString(row.time, row.kol), row.expected);
  }
}

TEST_F(HLabTest, StringFloatKeepsTheLeadingNumber) {
  struct Row {
    const char* source;
    const char* expected;
  } rows[] = {{"x1.25y", "1.25"}, {"a1.2.3", "1.2"}, {"-3.5", "3.5"},
              {"5.", "5."},       {".5", ".5"},      {"abc", ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    EXPECT_EQ(HLab::StringFloat(row.source), row.expected);
  }
}

TEST_F(HLabTest, FindChildObjSearchesItselfAndInactiveDescendantsDepthFirst) {
  rt::SceneObject& root = scene().CreateRoot("Info");
  rt::SceneObject& hidden = root.CreateChild("hidden");
  hidden.SetActive(false);
  rt::SceneObject& deep = hidden.CreateChild("target");
  root.CreateChild("target");
  EXPECT_EQ(HLab::FindChildObj(root.GetTransform(), "Info"), &root);
  EXPECT_EQ(HLab::FindChildObj(root.GetTransform(), "target"), &deep)
      << "depth first: a node before its siblings";
  EXPECT_EQ(HLab::FindChildObj(root.GetTransform(), "Target"), nullptr) << "names compare exactly";
}

TEST_F(HLabTest, DestroyAllChildSparesTheExceptionAndGrandchildrenGoWithParents) {
  rt::SceneObject& root = scene().CreateRoot("root");
  rt::SceneObject& a = root.CreateChild("a");
  rt::SceneObject& keep = root.CreateChild("keep");
  rt::Ref<rt::SceneObject> grandchild(a.CreateChild("grandchild"));
  rt::Ref<rt::SceneObject> keptGrandchild(keep.CreateChild("kept grandchild"));
  HLab::DestroyAllChild(root.GetTransform(), keep);
  EXPECT_EQ(root.Children().size(), 2u) << "destruction waits for the end of the frame";
  Step(0.01);
  ASSERT_EQ(root.Children().size(), 1u);
  EXPECT_EQ(root.Children()[0].get(), &keep);
  EXPECT_FALSE(grandchild);
  EXPECT_TRUE(keptGrandchild) << "only direct children are destroyed";
}

TEST_F(HLabTest, SpawnObjPlacesTheCopy) {
  rt::SceneObject& parent = scene().CreateRoot("parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  rt::SceneObject& tpl = world().CreateTemplate("tpl");
  tpl.GetTransform().SetLocalPosition({5, 5, 5});
  tpl.GetTransform().SetLocalEulerAngles({0, 0, 45});
  rt::SceneObject& a = HLab::SpawnObj(tpl, parent.GetTransform());
  EXPECT_EQ(a.GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
  EXPECT_EQ(a.GetTransform().LocalScale(), glm::vec3(1, 1, 1));
  EXPECT_NEAR(a.GetTransform().LocalEulerAngles().z, 0, 1e-4);
  rt::SceneObject& b = HLab::SpawnObj(tpl, parent.GetTransform(), {12, 1, 0}, {2, 2, 2}, false);
  EXPECT_EQ(b.GetTransform().LocalPosition(), glm::vec3(2, 1, 0)) << "world position";
  EXPECT_EQ(b.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
  EXPECT_EQ(b.Parent(), &parent);
}

TEST_F(HLabTest, NearestTransformToPointPrefersTheLaterOfEqualDistancesWithinTheLimit) {
  rt::SceneObject& a = scene().CreateRoot("a");
  rt::SceneObject& b = scene().CreateRoot("b");
  rt::SceneObject& far = scene().CreateRoot("far");
  a.GetTransform().SetLocalPosition({-1, 0, 5});
  b.GetTransform().SetLocalPosition({1, 0, -5});
  far.GetTransform().SetLocalPosition({200, 0, 0});
  std::vector<rt::Transform*> list{&a.GetTransform(), &b.GetTransform(), &far.GetTransform()};
  EXPECT_EQ(HLab::NearestTransformToPoint(list, {0, 0, 0}, 100, true), &b.GetTransform());
  EXPECT_EQ(HLab::NearestTransformToPoint(list, {0, 0, 0}, 100, false), &b.GetTransform());
  EXPECT_EQ(HLab::NearestTransformToPoint(list, {0, 0, 0}, 0, true), nullptr);
  EXPECT_EQ(HLab::NearestTransformToPoint(list, {-1, 0, 0}, 0, true), &a.GetTransform());
  EXPECT_EQ(HLab::NearestTransformToPoint({}, {0, 0, 0}, 100, true), nullptr);
}

TEST_F(HLabTest, FirstSublingTakesTheFirstOfTheSmallestSiblingIndex) {
  rt::SceneObject& p = scene().CreateRoot("p");
  rt::SceneObject& q = scene().CreateRoot("q");
  rt::SceneObject& p0 = p.CreateChild("p0");
  rt::SceneObject& p1 = p.CreateChild("p1");
  rt::SceneObject& q0 = q.CreateChild("q0");
  EXPECT_EQ(HLab::FirstSubling({&p1.GetTransform(), &q0.GetTransform(), &p0.GetTransform()}), 1);
  EXPECT_EQ(HLab::FirstSubling({}), -1) << "an empty list has no first sibling";
}

TEST_F(HLabTest, RandomHelpersFollowTheirRules) {
  for (int i = 0; i < 200; ++i) {
    EXPECT_TRUE(HLab::Rbool(1));
    EXPECT_FALSE(HLab::Rbool(-0.1f));
    const float r = HLab::GetRandValueInRange({2, 3});
    EXPECT_GE(r, 2);
    EXPECT_LE(r, 3);
  }
  EXPECT_EQ(HLab::RandomElement(std::vector<int>{}), 0);
  EXPECT_EQ(HLab::RandomElement(std::vector<std::string>{"only"}), "only");
  std::vector<int> one{7};
  HLab::MixList(one);
  EXPECT_EQ(one, std::vector<int>{7});
  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
  HLab::MixList(many);
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "a permutation";
}

TEST_F(HLabTest, MixListDrawsOncePerElementFromTheWholeList) {
  // The draws MixList should make, taken from the same seed: one per element, each over [0, count).
  auto nextDraw = [] { return rt::Random::Range(0, 1 << 30); };
  for (int count : {0, 1, 5}) {
    SCOPED_TRACE(count);
    rt::Random::Seed(42);
    std::vector<int> expected(count);
    for (int i = 0; i < count; ++i) expected[i] = i;
    for (int i = 0; i < count; ++i) std::swap(expected[i], expected[rt::Random::Range(0, count)]);
    const int after = nextDraw();

    rt::Random::Seed(42);
    std::vector<int> list(count);
    for (int i = 0; i < count; ++i) list[i] = i;
    HLab::MixList(list);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(nextDraw(), after) << "exactly one draw per element";
  }
}

TEST_F(HLabTest, DestroyAllChildWithoutAnExceptionTakesOnlyDirectChildren) {
  rt::SceneObject& root = scene().CreateRoot("root");
  rt::Ref<rt::SceneObject> a(root.CreateChild("a"));
  rt::Ref<rt::SceneObject> b(root.CreateChild("b"));
  rt::SceneObject& inner = root.CreateChild("inner");
  rt::Ref<rt::SceneObject> gone(root.CreateChild("gone"));
  gone->Destroy();
  Step(0.01);
  ASSERT_FALSE(gone);
  rt::Ref<rt::SceneObject> grandchild(inner.CreateChild("grandchild"));
  HLab::DestroyAllChild(inner.GetTransform(), gone);  // a destroyed exception spares nothing
  HLab::DestroyAllChild(root.GetTransform(), {});
  Step(0.01);
  EXPECT_TRUE(root.Children().empty());
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(grandchild);
}

TEST_F(HLabTest, GeometryHelpers) {
  EXPECT_FLOAT_EQ(HLab::AngleForTwoPoint({0, 1}, {0, 0}, 0), 90);
  EXPECT_FLOAT_EQ(HLab::AngleForTwoPoint({-1, 0}, {0, 0}, 10), 190) << "not wrapped after the offset";
  EXPECT_EQ(HLab::Alpha({0.1f, 0.2f, 0.3f, 1}, 0.5f), rt::Color(0.1f, 0.2f, 0.3f, 0.5f));
  EXPECT_EQ(HExt::XY({1, 2, 3}), glm::vec2(1, 2));
}

}  // namespace
