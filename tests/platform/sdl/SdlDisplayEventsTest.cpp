#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/sdl/SdlDisplay.h"
#include "platform/ui/InputFixture.h"

namespace {

namespace Input = rt::Input;

// The window loop's events take the tests' path: what PumpEvents reads from SDL's queue goes
// through the same input mapping (SdlInput::Feed) to pointer events and the Back key, and the
// window's focus and quit reach the world.
class DisplayEventsTest : public test::InputFixture {
 protected:
  DisplayEventsTest() {
    std::string error;
    display_ = rt::SdlDisplay::Open({rt::DisplayOptions::Mode::Headless, 1080, 1920}, error);
    EXPECT_TRUE(display_) << error;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own events from opening
  }
  ~DisplayEventsTest() override { display_.reset(); }

  static void Push(SDL_Event e) { EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void PumpAndFrame() {
    display_->PumpEvents(world());
    Frame();
  }

  std::unique_ptr<rt::SdlDisplay> display_;
};

TEST_F(DisplayEventsTest, MouseAndKeysBecomePointerEventsAndTheBackKey) {
  ASSERT_TRUE(display_);
  // Window (100, 100) at scale 1 is screen (100, 1820): canvas (-440, 860).
  rt::Image& target = AddImage("Target", {100, 100}, {-440, 860});
  Record<test::PressRecorder>(target.Owner());
  Record<test::ClickRecorder>(target.Owner());
  Frame();

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 100;
  Push(e);
  e.type = SDL_MOUSEBUTTONUP;
  Push(e);
  PumpAndFrame();
  EXPECT_EQ(events, (test::EventLog{"Target:down", "Target:up", "Target:click"}));

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Push(key);
  PumpAndFrame();
  EXPECT_TRUE(Input::GetKeyDown(rt::Key::Back));
}

TEST_F(DisplayEventsTest, FocusAndQuitReachTheWorld) {
  ASSERT_TRUE(display_);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  PumpAndFrame();
  EXPECT_FALSE(world().HasFocus());

  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(e);
  PumpAndFrame();
  EXPECT_TRUE(world().HasFocus());
  EXPECT_FALSE(world().QuitRequested());

  e = {};
  e.type = SDL_QUIT;
  Push(e);
  PumpAndFrame();
  EXPECT_TRUE(world().QuitRequested());
}

TEST_F(DisplayEventsTest, F11TogglesFullScreen) {
  ASSERT_TRUE(display_);
  ASSERT_FALSE(display_->IsFullscreen());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  for (bool full : {true, false}) {
    Push(key);
    PumpAndFrame();
    EXPECT_EQ(display_->IsFullscreen(), full);
  }
  EXPECT_FALSE(Input::GetKeyDown(rt::Key::Back));
}

// The first window fits the screen's usable area at the canvas's 9:16, with room for its frame.
TEST(FitWindowTo, TheLargestCanvasShapedWindowThatFits) {
  struct Row {
    glm::ivec2 usable, window;
  };
  for (const Row& row :
       {Row{{1366, 738}, {379, 674}}, Row{{1920, 1040}, {549, 976}}, Row{{3840, 2100}, {1145, 2036}},
        Row{{800, 2000}, {784, 1394}}, Row{{200, 200}, {270, 480}}}) {
    const glm::ivec2 got = rt::FitWindowTo(row.usable);
    EXPECT_EQ(got, row.window) << row.usable.x << " x " << row.usable.y;
    EXPECT_NEAR(static_cast<float>(got.x) / static_cast<float>(got.y), 9.0f / 16.0f, 0.005f);
  }
}

}  // namespace
