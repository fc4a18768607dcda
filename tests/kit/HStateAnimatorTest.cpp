#include "kit/HStateAnimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/WorldFixture.h"

namespace {

using State = HStateAnimator::State;

class HStateAnimatorTest : public test::WorldFixture {
 protected:
  // An animator named `name` with two poses: the origin, and (100, 50, 0) turned 90 degrees, x3.
  HStateAnimator& Animator(const std::string& name, bool active = true) {
    rt::SceneObject& o = scene().CreateRoot(name);
    o.SetActive(false);
    HStateAnimator& a = o.AddComponent<HStateAnimator>();
    a.nameObj = name;
    a.stateList = {State({0, 0, 0}, {0, 0, 0}, {1, 1, 1}), State({100, 50, 0}, {0, 0, 90}, {3, 3, 3})};
    o.SetActive(active);
    return a;
  }
  static glm::vec3 Pos(const HStateAnimator& a) { return a.GetTransform().LocalPosition(); }
};

TEST_F(HStateAnimatorTest, BlendsNeighbouringPosesAndIgnoresValuesOutsideTheRange) {
  HStateAnimator& a = Animator("door");
  a.stateValue.Set(0.5f);
  EXPECT_EQ(Pos(a), glm::vec3(50, 25, 0));
  EXPECT_NEAR(a.GetTransform().LocalEulerAngles().z, 45, 1e-3);
  EXPECT_EQ(a.GetTransform().LocalScale(), glm::vec3(2));

  struct Row {
    const char* name;
    float value;
    float x;  // where the pose is afterwards
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Row rows[] = {
      {"a quarter", 0.25f, 25},
      {"the last index is outside", 1.0f, 25},
      {"negative", -0.1f, 25},
      {"NaN", nan, 25},
      {"zero", 0, 0},
      {"just below 1", 0.999f, 99.9f},
      {"far beyond", 7.5f, 99.9f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    a.stateValue.Set(row.value);
    EXPECT_NEAR(Pos(a).x, row.x, 1e-3);
  }
}

TEST_F(HStateAnimatorTest, TweenEndsAtItsLastValueBelowTheEndPose) {
  HStateAnimator& a = Animator("door");
  HStateAnimator::PlayAnima("door", 1, 0, 1, rt::Ease::Linear, false);
  world().StepFor(0.5);
  EXPECT_NEAR(Pos(a).x, 50, 2);
  world().StepFor(0.6);
  EXPECT_FLOAT_EQ(a.stateValue.Value(), 1);
  EXPECT_GT(Pos(a).x, 90);
  EXPECT_LT(Pos(a).x, 100);
}

TEST_F(HStateAnimatorTest, PlayFromTheCurrentValueIgnoresStart) {
  HStateAnimator& a = Animator("door");
  a.stateValue.Set(0.5f);
  HStateAnimator::PlayAnima("door", 1, 0.9f, 0, rt::Ease::Linear, true);
  world().StepFor(0.5);
  EXPECT_NEAR(a.stateValue.Value(), 0.25f, 0.02f);
  HStateAnimator::PlayAnima("door", 1, 0.9f, 0, rt::Ease::Linear, false);  // kills the first
  world().Step(1.0 / 60);
  EXPECT_NEAR(a.stateValue.Value(), 0.9f, 0.02f);
}

TEST_F(HStateAnimatorTest, StaticOperationsActOnActiveAnimatorsOfTheName) {
  HStateAnimator& hidden = Animator("door", false);
  HStateAnimator& shown = Animator("door");
  HStateAnimator& other = Animator("lid");
  HStateAnimator::SetStateValue("door", 0.5f);
  EXPECT_FLOAT_EQ(shown.stateValue.Value(), 0.5f);
  EXPECT_FLOAT_EQ(hidden.stateValue.Value(), 0);
  EXPECT_FLOAT_EQ(other.stateValue.Value(), 0);
  HStateAnimator::PlayAnima("door", 1, 0, 0.8f, rt::Ease::Linear, false);
  world().StepFor(1.1);
  EXPECT_FLOAT_EQ(hidden.stateValue.Value(), 0);
  EXPECT_EQ(HStateAnimator::FindAnimator("door"), &hidden);  // the first, inactive or not
  EXPECT_EQ(HStateAnimator::FindAnimator("nobody"), nullptr);
  HStateAnimator::SetStateValue("nobody", 1);  // nothing happens
}

TEST_F(HStateAnimatorTest, ATweenGoesOnWhileInactiveAndActivationAppliesIt) {
  HStateAnimator& a = Animator("door");
  HStateAnimator::PlayAnima("door", 1, 0, 0.8f, rt::Ease::Linear, false);
  world().StepFor(0.25);
  a.Owner().SetActive(false);  // posed once more, at about 0.2
  const float posed = Pos(a).x;
  EXPECT_NEAR(posed, 20, 2);
  world().StepFor(1);
  EXPECT_FLOAT_EQ(Pos(a).x, posed);
  EXPECT_FLOAT_EQ(a.stateValue.Value(), 0.8f);
  a.Owner().SetActive(true);
  EXPECT_NEAR(Pos(a).x, 80, 1e-3);
}

}  // namespace
