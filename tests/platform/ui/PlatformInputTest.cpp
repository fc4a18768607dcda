// The mapping every platform backend feeds: one pointer for the app whatever the platform reports,
// and the Back key without its repeats.

#include "platform/ui/PlatformInput.h"

#include <gtest/gtest.h>

#include "platform/ui/InputFixture.h"

namespace {

namespace Input = rt::Input;
namespace PlatformInput = rt::PlatformInput;

constexpr int kFirst = 7, kSecond = 8;  // two fingers, by the platform's own ids

class PlatformInputTest : public test::InputFixture {
 protected:
  void SetUp() override {
    rt::Image& left = AddImage("Left", {200, 200}, {-300, 0});
    rt::Image& right = AddImage("Right", {200, 200}, {300, 0});
    for (rt::Image* target : {&left, &right}) {
      Record<test::PressRecorder>(target->Owner());
      Record<test::ClickRecorder>(target->Owner());
    }
    Frame();
  }
  static constexpr glm::vec2 kLeft{240, 960}, kRight{840, 960};
};

TEST_F(PlatformInputTest, ASecondFingerNeitherMovesNorReleasesTheFirstOnesPress) {
  EXPECT_TRUE(PlatformInput::PointerDown(kFirst, kLeft));
  EXPECT_FALSE(PlatformInput::PointerDown(kSecond, kRight));
  EXPECT_FALSE(PlatformInput::PointerMove(kSecond, kRight + glm::vec2(0, 300)));
  EXPECT_FALSE(PlatformInput::PointerUp(kSecond, kRight));
  Frame();
  EXPECT_TRUE(Input::IsPointerDown());
  EXPECT_TRUE(PlatformInput::PointerUp(kFirst, kLeft));
  Frame();
  EXPECT_EQ(events, (test::EventLog{"Left:down", "Left:up", "Left:click"}));

  // Once the first is up, the next finger down is the pointer.
  events.clear();
  EXPECT_TRUE(PlatformInput::PointerDown(kSecond, kRight));
  EXPECT_TRUE(PlatformInput::PointerUp(kSecond, kRight));
  Frame();
  EXPECT_EQ(events, (test::EventLog{"Right:down", "Right:up", "Right:click"}));
}

TEST_F(PlatformInputTest, HoverIsIgnoredAndACancelledTouchIsReleasedWhereItLastWas) {
  EXPECT_FALSE(PlatformInput::PointerMove(kFirst, kLeft));
  EXPECT_FALSE(PlatformInput::PointerCancel(kFirst));
  Frame();
  EXPECT_TRUE(events.empty());

  EXPECT_TRUE(PlatformInput::PointerDown(kFirst, kLeft));
  EXPECT_TRUE(PlatformInput::PointerMove(kFirst, kLeft + glm::vec2(2, 1)));
  EXPECT_FALSE(PlatformInput::PointerCancel(kSecond));
  EXPECT_TRUE(PlatformInput::PointerCancel(kFirst));
  Frame();
  EXPECT_FALSE(Input::IsPointerDown());
  EXPECT_EQ(events, (test::EventLog{"Left:down", "Left:up", "Left:click"}));
  EXPECT_FALSE(PlatformInput::PointerUp(kFirst, kLeft));  // already released
}

TEST_F(PlatformInputTest, BackKeyRepeatsAreNotNewPresses) {
  PlatformInput::BackDown(false);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(rt::Key::Back));
  PlatformInput::BackDown(true);
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(rt::Key::Back));
  EXPECT_TRUE(Input::GetKey(rt::Key::Back));
  PlatformInput::BackUp();
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(rt::Key::Back));
}

}  // namespace
