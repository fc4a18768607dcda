#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LogCapture.h"

namespace {

using rt::Ease;
using rt::EaseValue;

Ease At(int i) { return static_cast<Ease>(i); }

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < rt::kEaseCount; ++i) {
    SCOPED_TRACE(std::string(rt::EaseName(At(i))));
    EXPECT_NEAR(EaseValue(At(i), 0), 0, 1e-6);
    EXPECT_NEAR(EaseValue(At(i), 1), 1, 1e-6);
  }
}

TEST(Ease, KnownPoints) {
  struct Row {
    Ease ease;
    float t, expected;
  };
  const Row rows[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(rt::EaseName(row.ease)) + " at " + std::to_string(row.t));
    EXPECT_NEAR(EaseValue(row.ease, row.t), row.expected, 1e-5);
  }
}

// In(t) = 1 - Out(1 - t) for every family, and each InOut is point-symmetric about (0.5, 0.5): a
// swapped or mistyped formula breaks one of these.
TEST(Ease, InOutAndInOutCurvesAreMirrorImages) {
  for (int family = 1; family + 2 < rt::kEaseCount; family += 3) {
    const Ease in = At(family), out = At(family + 1), inOut = At(family + 2);
    SCOPED_TRACE(std::string(rt::EaseName(in)));
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
      EXPECT_NEAR(EaseValue(in, t), 1 - EaseValue(out, 1 - t), 1e-5) << "t=" << t;
      EXPECT_NEAR(EaseValue(inOut, t), 1 - EaseValue(inOut, 1 - t), 1e-5) << "t=" << t;
    }
    EXPECT_NEAR(EaseValue(inOut, 0.5f), 0.5f, 1e-5);
  }
}

TEST(Ease, ProgressOutsideTheUnitRangeIsClamped) {
  EXPECT_NEAR(EaseValue(Ease::InOutBack, -0.5f), 0, 1e-6);
  EXPECT_NEAR(EaseValue(Ease::OutElastic, 2.0f), 1, 1e-6);
}

TEST(Ease, LookupByNameFindsEveryCurve) {
  test::LogCapture log;
  for (int i = 0; i < rt::kEaseCount; ++i) {
    SCOPED_TRACE(std::string(rt::EaseName(At(i))));
    EXPECT_EQ(rt::EaseFromName(rt::EaseName(At(i)), "test"), At(i));
  }
}

TEST(Ease, UnknownNameLogsItAndItsContextAndGivesNone) {
  test::LogCapture log;
  EXPECT_EQ(rt::EaseFromName("outquad", "scene.json /objects/3/ease"), std::nullopt);
  EXPECT_TRUE(log.TakeError("unknown ease \"outquad\" (scene.json /objects/3/ease)"));
  EXPECT_EQ(rt::EaseFromName("", "x"), std::nullopt);
  EXPECT_TRUE(log.TakeError("unknown ease \"\""));
}

}  // namespace
