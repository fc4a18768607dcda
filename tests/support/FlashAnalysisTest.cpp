#include "support/FlashAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

constexpr int kSide = 36;  // pixels; at 10 units a pixel, one 360-unit square
constexpr double kFps = 60;
constexpr double kPi = 3.14159265358979323846;

uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}

// Runs `seconds` of frames where `pixel(x, y, t)` gives each pixel's colour at time t.
FlashAnalysis::Result Analyse(const std::function<uint32_t(int, int, double)>& pixel, double seconds = 5,
                              int width = kSide, int height = kSide) {
  FlashAnalysis analysis(width, height, kFps, 10);
  std::vector<uint32_t> frame(static_cast<std::size_t>(width) * height);
  for (int f = 0; f < static_cast<int>(seconds * kFps); ++f) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) frame[static_cast<std::size_t>(y) * width + x] = pixel(x, y, f / kFps);
    analysis.AddFrame(frame.data(), width);
  }
  return analysis.Finish();
}

// A square-wave flicker between two colours, `hz` cycles a second.
std::function<uint32_t(int, int, double)> Flicker(double hz, uint32_t a, uint32_t b) {
  return [=](int, int, double t) { return std::fmod(t * hz, 1.0) < 0.5 ? a : b; };
}

const uint32_t kBlack = Rgb(0, 0, 0), kWhite = Rgb(255, 255, 255);

TEST(FlashAnalysisTest, TwoHertzFlickerPassesAndFiveHertzFails) {
  const auto slow = Analyse(Flicker(2, kBlack, kWhite));
  EXPECT_TRUE(slow.Passes());
  EXPECT_EQ(slow.MaxFlashesPerSecond(), 2);
  EXPECT_EQ(slow.worstShare, 0);

  const auto fast = Analyse(Flicker(5, kBlack, kWhite));
  EXPECT_FALSE(fast.Passes());
  EXPECT_GT(fast.MaxFlashesPerSecond(), 3);
  EXPECT_EQ(fast.worstShare, 1);
}

TEST(FlashAnalysisTest, RulesOfOneFlickeringPixel) {
  struct Case {
    std::string name;
    std::function<uint32_t(int, int, double)> pixel;
    bool passes;
  };
  const uint32_t grey = Rgb(128, 128, 128), lighterGrey = Rgb(136, 136, 136);
  const uint32_t nearWhite = Rgb(235, 235, 235);  // luminance 0.83: neither state is dark
  const std::vector<Case> cases = {
      {"three flashes a second are allowed", Flicker(3, kBlack, kWhite), true},
      {"three and a half are not", Flicker(3.5, kBlack, kWhite), false},
      {"a change under 0.1 is no flash", Flicker(10, grey, lighterGrey), true},
      {"between two light states there is no flash", Flicker(10, nearWhite, kWhite), true},
      {"a smooth sweep counts like a jump",
       [](int, int, double t) {
         const int v = static_cast<int>(std::lround(127.5 + 127.5 * std::sin(2 * kPi * 5 * t)));
         return Rgb(v, v, v);
       },
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(Analyse(c.pixel).Passes(), c.passes) << c.name;
}

TEST(FlashAnalysisTest, SaturatedRedFlashesUnderTheRedRule) {
  // Pure red and a grey of the same luminance: no general flash, but a red one.
  const auto red = Analyse(Flicker(5, Rgb(255, 0, 0), Rgb(127, 127, 127)));
  EXPECT_EQ(red.worstShare, 0);
  EXPECT_EQ(red.worstRedShare, 1);
  EXPECT_FALSE(red.Passes());
  // Orange is not saturated red (linear R is under 80 % of R + G + B).
  const auto orange = Analyse(Flicker(5, Rgb(255, 160, 0), Rgb(150, 150, 150)));
  EXPECT_EQ(orange.worstRedShare, 0);
}

TEST(FlashAnalysisTest, FlashingAreaIsMeasuredPerSquare) {
  // A fast flicker on a band of the picture: it fails only when it covers more than a quarter of
  // some 360-unit square, wherever that square lies in a larger picture.
  auto band = [](int columns) {
    return [columns](int x, int, double t) {
      return x < columns && std::fmod(t * 5, 1.0) < 0.5 ? kWhite : kBlack;
    };
  };
  const auto quarter = Analyse(band(9), 2, 3 * kSide, kSide);  // 9 of 36 columns: exactly 25 %
  EXPECT_TRUE(quarter.Passes());
  EXPECT_DOUBLE_EQ(quarter.worstShare, 0.25);
  const auto more = Analyse(band(10), 2, 3 * kSide, kSide);
  EXPECT_FALSE(more.Passes());
  EXPECT_NEAR(more.worstShare, 10.0 / 36, 1e-9);
}

TEST(FlashAnalysisTest, BlocksAverageLinearLightSoAFinePatternDoesNotFlash) {
  // A one-pixel checkerboard that swaps its squares 5 times a second: every pixel flashes, but each
  // 2 x 2 block keeps the same mean, as the eye sees it from a little way off.
  auto checker = [](int x, int y, double t) {
    const bool swapped = std::fmod(t * 5, 1.0) < 0.5;
    return ((x + y) % 2 == 0) != swapped ? kWhite : kBlack;
  };
  EXPECT_FALSE(Analyse(checker).Passes());
  FlashAnalysis blocks(2 * kSide, 2 * kSide, kFps, 5, 2);
  std::vector<uint32_t> frame(4u * kSide * kSide);
  for (int f = 0; f < 5 * static_cast<int>(kFps); ++f) {
    for (int y = 0; y < 2 * kSide; ++y)
      for (int x = 0; x < 2 * kSide; ++x)
        frame[static_cast<std::size_t>(y) * 2 * kSide + x] = checker(x, y, f / kFps);
    blocks.AddFrame(frame.data(), 2 * kSide);
  }
  const auto result = blocks.Finish();
  EXPECT_TRUE(result.Passes());
  EXPECT_EQ(result.maxChanges, 0);
}

}  // namespace
}  // namespace test
