#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Display.h"
#include "platform/ui/Screen.h"
#include "support/WorldFixture.h"

namespace {

// A display that draws nothing: counts the frames the world's render phase asks of it.
class CountingDisplay final : public rt::Display {
 public:
  CountingDisplay(int width, int height, int& frames) : frames_(frames) { SetPixelSize(width, height); }
  void RenderFrame() override {
    BuildFrame();
    ++frames_;
  }
  bool SaveScreenshot(const std::string&) override { return false; }
  bool ReadPixels(std::vector<uint32_t>&) override { return false; }
  void PumpEvents(rt::World&) override {}

 private:
  int& frames_;
};

class DisplayTest : public test::WorldFixture {};

TEST_F(DisplayTest, TheTargetSizeIsAtLeastOnePixelAndReachesTheScreen) {
  int frames = 0;
  CountingDisplay display(0, -3, frames);
  EXPECT_EQ(display.PixelWidth(), 1);
  EXPECT_EQ(display.PixelHeight(), 1);
  EXPECT_EQ(rt::Screen::Width(), 1);
  EXPECT_EQ(rt::Screen::Height(), 1);
}

TEST_F(DisplayTest, AnAttachedDisplayDrawsEveryFrameAndADestroyedOneIsLeftAlone) {
  int frames = 0;
  auto display = std::make_unique<CountingDisplay>(1080, 1920, frames);
  display->Attach(world());
  Step(1.0 / 60);
  Step(1.0 / 60);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(display->LastDrawList().viewport, (rt::RectF{0, 0, 1080, 1920}));
  display.reset();
  Step(1.0 / 60);  // the world's render phase still holds the handler
  EXPECT_EQ(frames, 2);
}

}  // namespace
