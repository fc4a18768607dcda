#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/SdlInput.h"
#include "platform/ui/InputFixture.h"

namespace {

namespace Input = rt::Input;

class InputSdlTest : public test::InputFixture {
 protected:
  // Window points are screen pixels upside down here (a 1080 x 1920 window at scale 1).
  static glm::vec2 WindowToScreen(glm::vec2 p) { return {p.x, 1920 - p.y}; }
  bool Feed(const SDL_Event& e) { return rt::SdlInput::Feed(e, WindowToScreen); }

  static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Motion(Uint32 state, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
};

TEST_F(InputSdlTest, EscapeAndSystemBackAreTheBackKey) {
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SCOPED_TRACE(SDL_GetKeyName(sym));
    EXPECT_TRUE(Feed(Key(SDL_KEYDOWN, sym)));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(rt::Key::Back));
    EXPECT_TRUE(Feed(Key(SDL_KEYDOWN, sym, 1)));  // auto-repeat
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(rt::Key::Back));
    EXPECT_TRUE(Feed(Key(SDL_KEYUP, sym)));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(rt::Key::Back));
    EXPECT_FALSE(Input::GetKey(rt::Key::Back));
  }
  EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDLK_a)));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(rt::Key::Back));
}

TEST_F(InputSdlTest, LeftMouseButtonIsThePointer) {
  rt::Image& target = AddImage("Target", {100, 100}, {-440, 860});  // near the window's top-left corner
  Record<test::PressRecorder>(target.Owner());
  Record<test::ClickRecorder>(target.Owner());
  Frame();

  EXPECT_FALSE(Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100)));
  EXPECT_FALSE(Feed(Motion(0, 120, 100)));  // hover is not fed
  Frame();
  EXPECT_TRUE(events.empty());

  EXPECT_TRUE(Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100)));
  EXPECT_TRUE(Feed(Motion(SDL_BUTTON_LMASK, 104, 102)));
  EXPECT_TRUE(Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 104, 102)));
  Frame();
  EXPECT_EQ(events, (test::EventLog{"Target:down", "Target:up", "Target:click"}));
}

}  // namespace
