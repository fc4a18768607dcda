#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "illusions/GMove.h"
#include "illusions/GRotation.h"
#include "illusions/GScale.h"
#include "illusions/GSwing.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"
#include "state/HPreferences.h"

namespace {

constexpr glm::vec3 kAuthoredPos{5, 7, 0};
constexpr glm::vec3 kAuthoredScale{1, 1, 1};

class MotionDriversTest : public test::UiFixture {
 protected:
  // An inactive illusion object holding one 200 x 100 picture at kAuthoredPos.
  MotionDriversTest()
      : illusion(rt::UiBuilder::CreateRect(canvasObject(), "Illusion", {1080, 1920}).Owner()),
        picture(rt::UiBuilder::CreateRect(illusion, "Picture", {200, 100}, {5, 7})) {
    illusion.SetActive(false);
    picture.Owner().AddComponent<rt::Image>();
  }
  rt::Image& Img() { return *picture.Owner().GetComponent<rt::Image>(); }
  glm::vec3 Pos() const { return picture.GetTransform().LocalPosition(); }
  float Angle() const { return picture.GetTransform().LocalEulerAngles().z; }  // 0..360
  glm::vec3 Scale() const { return picture.GetTransform().LocalScale(); }
  void Frames(double seconds) { world().StepFor(seconds); }

  GMove& Move(glm::vec2 direct, glm::vec2 offset, float speedK = 1) {
    GMove& m = illusion.AddComponent<GMove>();
    m.moves.push_back({rt::Ref<rt::Image>(Img()), direct, speedK, offset, {}});
    return m;
  }
  GRotation& Rotate(bool isRight, float speedK) {
    GRotation& r = illusion.AddComponent<GRotation>();
    r.rotats.push_back({rt::Ref<rt::UiRect>(picture), isRight, speedK, {}, {}});
    return r;
  }
  GScale& Zoom(bool isUp, float speedK = 1) {
    GScale& s = illusion.AddComponent<GScale>();
    s.scale.push_back({rt::Ref<rt::UiRect>(picture), isUp, speedK, {}, {}});
    return s;
  }

  GSwing& Swing(glm::vec2 move, float angle, float scale) {
    GSwing& g = illusion.AddComponent<GSwing>();
    GSwing::SwingSet set;
    set.rect = picture;
    set.move = move;
    set.angle = angle;
    set.scale = scale;
    g.swings.push_back(set);
    return g;
  }

  rt::SceneObject& illusion;
  rt::UiRect& picture;
};

TEST_F(MotionDriversTest, MoveSlidesOneTileInFourSecondsOverSpeedAndRestarts) {
  struct Row {
    float speed;
    double cycle;
  };
  for (const Row row : {Row{1, 4}, Row{2, 2}, Row{0.5f, 8}}) {
    SCOPED_TRACE(row.speed);
    HPreferences::speedMain().Set(row.speed);
    GMove& m = Move({1, 0}, {10, 0});
    illusion.SetActive(true);
    Frames(row.cycle / 2);
    EXPECT_NEAR(Pos().x, kAuthoredPos.x + 105, 1.0);
    EXPECT_FLOAT_EQ(Pos().y, kAuthoredPos.y);
    Frames(row.cycle / 2 - 0.05);
    EXPECT_GT(Pos().x, kAuthoredPos.x + 200);
    Frames(0.1);  // jumped back and started over
    EXPECT_LT(Pos().x, kAuthoredPos.x + 10);
    illusion.SetActive(false);
    EXPECT_EQ(Pos(), kAuthoredPos);
    m.Destroy();
    Frames(0.02);
  }
}

TEST_F(MotionDriversTest, MoveAlongYUsesHeightAndReadsSpeedOnlyAtStart) {
  Move({0, -2}, {0, 20});  // two tiles of 120 down per cycle
  illusion.SetActive(true);
  HPreferences::speedMain().Set(2);  // too late for this activation
  Frames(2);
  EXPECT_NEAR(Pos().y, kAuthoredPos.y - 120, 1.0);
  illusion.SetActive(false);
  illusion.SetActive(true);  // now at speed 2: a cycle of 2 s
  Frames(1);
  EXPECT_NEAR(Pos().y, kAuthoredPos.y - 120, 1.0);
}

TEST_F(MotionDriversTest, RotationTurnsThirtyDegreesPerStepWithoutPause) {
  Rotate(true, 2);  // clockwise, 30 degrees every 2 s
  illusion.SetActive(true);
  Frames(1);
  EXPECT_NEAR(Angle(), 360 - 15, 0.3);
  Frames(1);
  EXPECT_NEAR(Angle(), 360 - 30, 0.3);
  Frames(3);
  EXPECT_NEAR(Angle(), 360 - 75, 0.3);
  illusion.SetActive(false);
  EXPECT_NEAR(std::fmod(Angle(), 360.0f), 0, 1e-3);
}

TEST_F(MotionDriversTest, CounterClockwiseRotationAtDoubleSpeed) {
  HPreferences::speedMain().Set(2);
  Rotate(false, 1);  // 60 degrees a second
  illusion.SetActive(true);
  Frames(1);
  EXPECT_NEAR(Angle(), 60, 0.5);
}

TEST_F(MotionDriversTest, ScaleStepsTwoPercentAndWraps) {
  GScale& grow = Zoom(true);
  illusion.SetActive(true);  // the first step runs at once
  EXPECT_FLOAT_EQ(Scale().x, 1.02f);
  EXPECT_FLOAT_EQ(Scale().z, 1.02f);
  world().Step(1.0 / 60);  // one step per frame, though 0.01 s is shorter than a frame
  EXPECT_NEAR(Scale().x, 1.02f * 1.02f, 1e-5);
  HPreferences::speedMain().Set(2);  // read at every step
  world().Step(1.0 / 60);
  EXPECT_NEAR(Scale().x, 1.02f * 1.02f * 1.04f, 1e-5);

  struct Row {
    const char* name;
    bool isUp;
    float before, after;
  };
  HPreferences::speedMain().Set(1);
  const Row rows[] = {
      {"growing reaches 120", true, 118, 0.01f},
      {"growing just below 120", true, 117, 117 * 1.02f},
      {"shrinking reaches 0.01", false, 0.0102f, 120},
      {"shrinking just above", false, 0.011f, 0.011f * 0.98f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    grow.scale[0].isUp = row.isUp;
    picture.GetTransform().SetLocalScale(glm::vec3(row.before));
    grow.Step();
    EXPECT_NEAR(Scale().x, row.after, row.after * 1e-5);
    EXPECT_FLOAT_EQ(Scale().y, Scale().x);
  }
}

// Zoomed bands of one self-similar picture (a tunnel) stay in step through their wraps: a band's
// scale over its neighbour's stays the authored ratio, or that ratio times 12000 across a wrap.
// A restart at 0.01 drifts by up to a step's 4 % at speed 2, which shows as a gap ring.
TEST_F(MotionDriversTest, SelfSimilarZoomKeepsNeighbouringBandsInStepThroughWraps) {
  constexpr float kRatio = 3.24f;
  const float range = GScale::kLargest / GScale::kSmallest;
  for (const bool isUp : {true, false}) {
    SCOPED_TRACE(isUp ? "growing" : "shrinking");
    GScale& zoom = illusion.AddComponent<GScale>();
    rt::UiRect& outer = rt::UiBuilder::CreateRect(illusion, "Outer", {10, 10});
    outer.GetTransform().SetLocalScale(glm::vec3(kRatio));
    picture.GetTransform().SetLocalScale(glm::vec3(1));
    zoom.scale.push_back({rt::Ref<rt::UiRect>(picture), isUp, 1, {}, {}, true});
    zoom.scale.push_back({rt::Ref<rt::UiRect>(outer), isUp, 1, {}, {}, true});
    HPreferences::speedMain().Set(2);
    int wraps = 0;
    for (int step = 0; step < 20000; ++step) {
      const float before = Scale().x;
      zoom.Step();
      if (isUp ? Scale().x < before : Scale().x > before) ++wraps;
      float ratio = outer.GetTransform().LocalScale().x / Scale().x;
      if (ratio > 2 * kRatio) ratio /= range;
      if (ratio < kRatio / 2) ratio *= range;
      ASSERT_NEAR(ratio, kRatio, kRatio * 1e-4) << "step " << step;
    }
    EXPECT_GT(wraps, 50);
  }
}

TEST_F(MotionDriversTest, SwingGoesBackAndForthAroundTheAuthoredPose) {
  struct Row {
    float speed;
    double quarter;  // of the 2 s back-and-forth, at that speed
  };
  for (const Row row : {Row{1, 0.5}, Row{2, 0.25}}) {
    SCOPED_TRACE(row.speed);
    HPreferences::speedMain().Set(row.speed);
    GSwing& g = Swing({0, 40}, 10, 0.1f);
    illusion.SetActive(true);
    Frames(row.quarter);
    EXPECT_NEAR(Pos().y, kAuthoredPos.y + 40, 0.1);
    EXPECT_NEAR(Angle(), 10, 0.05);
    EXPECT_NEAR(Scale().x, 1.1f, 1e-3);
    Frames(row.quarter);
    EXPECT_NEAR(Pos().y, kAuthoredPos.y, 0.5);
    Frames(row.quarter);
    EXPECT_NEAR(Pos().y, kAuthoredPos.y - 40, 0.1);
    EXPECT_NEAR(Angle(), 350, 0.05);
    EXPECT_NEAR(Scale().x, 0.9f, 1e-3);
    illusion.SetActive(false);
    EXPECT_EQ(Pos(), kAuthoredPos);
    EXPECT_EQ(Scale(), kAuthoredScale);
    EXPECT_NEAR(std::fmod(Angle(), 360.0f), 0, 1e-3);
    g.Destroy();
    Frames(0.02);
  }
}

TEST_F(MotionDriversTest, DeactivationRestoresAuthoredPosesForTheNextActivation) {
  picture.GetTransform().SetLocalEulerAngles({0, 0, 10});
  picture.GetTransform().SetLocalScale({2, 2, 1});
  Move({1, 0}, {0, 0});
  Rotate(true, 1);
  Zoom(false);
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    illusion.SetActive(true);
    Frames(1.3);
    EXPECT_NE(Pos(), kAuthoredPos);
    illusion.SetActive(false);
    EXPECT_EQ(Pos(), kAuthoredPos);
    EXPECT_NEAR(Angle(), 10, 1e-3);
    EXPECT_EQ(Scale(), glm::vec3(2, 2, 1));
    Frames(0.5);  // nothing moves while inactive
    EXPECT_EQ(Pos(), kAuthoredPos);
    EXPECT_EQ(Scale(), glm::vec3(2, 2, 1));
  }
}

TEST_F(MotionDriversTest, DriversOfTheSameNameShareTheirTweenId) {
  Move({1, 0}, {0, 0});
  rt::SceneObject& twin = rt::UiBuilder::CreateRect(canvasObject(), "Illusion", {10, 10}).Owner();
  rt::UiRect& other = rt::UiBuilder::CreateRect(twin, "Other", {100, 100});
  GMove& twinMove = twin.AddComponent<GMove>();
  twinMove.moves.push_back({rt::Ref<rt::Image>(other.Owner().AddComponent<rt::Image>()), {1, 0}, 1, {}, {}});
  illusion.SetActive(true);
  twin.SetActive(false);  // kills the tweens of "Illusion", this one's too
  const glm::vec3 stopped = Pos();
  Frames(1);
  EXPECT_EQ(Pos(), stopped);
}

TEST_F(MotionDriversTest, BadStoredSpeedHoldsPicturesStill) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Move({1, 1}, {0, 0});
  Rotate(true, 1);
  Zoom(true);
  Swing({0, 40}, 10, 0.1f);
  for (const float speed : {0.0f, -1.0f, nan, inf}) {
    SCOPED_TRACE(speed);
    HPreferences::speedMain().Set(speed);
    illusion.SetActive(true);
    Frames(1);
    EXPECT_EQ(Pos(), kAuthoredPos);
    EXPECT_NEAR(std::fmod(Angle(), 360.0f), 0, 1e-3);
    EXPECT_EQ(Scale(), kAuthoredScale);
    illusion.SetActive(false);
  }
}

TEST_F(MotionDriversTest, BadEntriesAreSkippedWithoutNaN) {
  picture.SetSizeDelta({0, 0});
  Move({1, 0}, {0, 0});      // a tile of zero size: nothing to slide
  Move({1, 0}, {0, 0}, -1);  // a negative duration factor
  GMove& empty = illusion.AddComponent<GMove>();
  empty.moves.push_back({});  // no picture
  GScale& zoom = Zoom(true, std::numeric_limits<float>::quiet_NaN());
  zoom.scale.push_back({});
  illusion.SetActive(true);
  EXPECT_TRUE(log.TakeError("GMove on \"Illusion\": moves[0] has no picture"));
  EXPECT_TRUE(log.TakeError("GScale on \"Illusion\": scale[1] has no picture"));
  Frames(1);
  EXPECT_EQ(Pos(), kAuthoredPos);
  EXPECT_EQ(Scale(), kAuthoredScale);
  illusion.SetActive(false);
}

TEST_F(MotionDriversTest, MotionStandsStillAtTimeScaleZero) {
  Move({1, 0}, {0, 0});
  Zoom(true);
  illusion.SetActive(true);
  Frames(0.5);
  const glm::vec3 pos = Pos(), scale = Scale();
  world().SetTimeScale(0);
  Frames(1);
  EXPECT_EQ(Pos(), pos);
  EXPECT_EQ(Scale(), scale);
}

}  // namespace
