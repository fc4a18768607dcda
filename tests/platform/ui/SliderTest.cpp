#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/InputFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiGroup.h"

namespace {

namespace Input = rt::Input;
using rt::Notify;

// A horizontal slider 500 units wide at the canvas centre, laid out as the standard control: a
// background image, a fill inside a fill area, a 20-unit handle inside a slide area.
class SliderTest : public test::InputFixture {
 protected:
  SliderTest() {
    rt::UiRect& rect = rt::UiBuilder::CreateRect(canvasObject(), "Speed", {500, 40});
    rect.Owner().AddComponent<rt::Image>();
    rt::UiRect& fillArea = rt::UiBuilder::CreateStretched(rect.Owner(), "Fill Area");
    fill_ = &rt::UiBuilder::CreateStretched(fillArea.Owner(), "Fill");
    fill_->Owner().AddComponent<rt::Image>();
    rt::UiRect& slideArea = rt::UiBuilder::CreateStretched(rect.Owner(), "Handle Slide Area");
    handle_ = &rt::UiBuilder::CreateRect(slideArea.Owner(), "Handle", {20, 0});
    handle_->Owner().AddComponent<rt::Image>();
    slider_ = &rect.Owner().AddComponent<rt::Slider>();
    slider_->fillRect = fill_;
    slider_->handleRect = handle_;
    slider_->OnValueChanged().Subscribe([this](float v) { changes.push_back(v); }).AddTo(bag_);
    Frame();
  }

  rt::Slider& slider() { return *slider_; }
  rt::UiRect& fill() { return *fill_; }
  rt::UiRect& handle() { return *handle_; }
  // The canvas x of a fraction of the slider's length.
  static float At(float fraction) { return -250 + 500 * fraction; }

  std::vector<float> changes;

 private:
  rt::DisposableBag bag_;
  rt::UiRect* fill_;
  rt::UiRect* handle_;
  rt::Slider* slider_;
};

TEST_F(SliderTest, SetValueClampsAndRoundsWholeNumbers) {
  struct Row {
    const char* name;
    float min, max;
    bool whole;
    float input, expected;
  } rows[] = {
      {"inside", 0, 10, false, 5.5f, 5.5f},
      {"below", 0, 10, false, -3, 0},
      {"above", 0, 10, false, 12, 10},
      {"whole, half rounds away from zero", 0, 10, true, 5.5f, 6},
      {"whole, rounds down", 0, 10, true, 5.4f, 5},
      {"whole, clamped first", 1, 3, true, 7.2f, 3},
      {"negative range, whole", -5, -1, true, -2.5f, -3},
      {"reversed range", 10, 0, false, 4, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    slider().minValue = row.min;
    slider().maxValue = row.max;
    slider().wholeNumbers = row.whole;
    slider().SetValue(row.input);
    EXPECT_FLOAT_EQ(slider().Value(), row.expected);
  }
}

TEST_F(SliderTest, ChangesAreNotifiedOnceAndOnlyWhenAsked) {
  slider().SetValue(0.5f);
  slider().SetValue(0.5f);
  slider().SetValue(7);  // clamps to 1
  slider().SetValue(1);  // unchanged after clamping
  slider().SetValue(0.25f, Notify::No);
  slider().SetValue(std::numeric_limits<float>::quiet_NaN());  // ignored
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1}));
  EXPECT_FLOAT_EQ(slider().Value(), 0.25f);

  slider().maxValue = 0.2f;  // a narrower range shows in the value at once
  EXPECT_FLOAT_EQ(slider().Value(), 0.2f);
}

TEST_F(SliderTest, PressAndDragSetWholeNumbersAlongTheSliderClampedAtTheEnds) {
  slider().maxValue = 10;
  slider().wholeNumbers = true;
  Frame();

  Input::PointerDown(Screen({At(0.33f), 0}));  // away from the handle: the value jumps there
  Frame();
  EXPECT_FLOAT_EQ(slider().Value(), 3);
  for (float x : {At(0.52f), At(0.524f), 400.0f, -400.0f, At(0.7f)}) {
    Input::PointerMove(Screen({x, 0}));
    Frame();
  }
  Input::PointerUp(Screen({At(0.7f), 300}));  // off the slider, but still its drag
  Frame();
  EXPECT_EQ(changes, (std::vector<float>{3, 5, 10, 0, 7}));

  // The fill reaches the value, the handle sits on it.
  EXPECT_FLOAT_EQ(fill().AnchorMin().x, 0);
  EXPECT_FLOAT_EQ(fill().AnchorMax().x, 0.7f);
  EXPECT_FLOAT_EQ(handle().AnchorMin().x, 0.7f);
  EXPECT_FLOAT_EQ(handle().AnchorMax().x, 0.7f);
  EXPECT_FLOAT_EQ(handle().GetTransform().LocalPosition().x, At(0.7f));
}

TEST_F(SliderTest, DragFollowsFromTheFirstMoveAndTheHandleIsGrabbedWhereItIsPressed) {
  slider().maxValue = 10;
  slider().SetValue(5);
  changes.clear();

  Input::PointerDown(Screen({6, 0}));  // on the handle, 6 units right of its centre: no jump
  Frame();
  EXPECT_FLOAT_EQ(slider().Value(), 5);
  Input::PointerMove(Screen({9, 0}));  // well below the drag threshold, yet it moves
  Frame();
  EXPECT_NEAR(slider().Value(), 5.06f, 1e-4f);
  Input::PointerMove(Screen({56, 0}));
  Input::PointerUp(Screen({56, 0}));
  Frame();
  EXPECT_NEAR(slider().Value(), 6, 1e-4f);
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(SliderTest, ReversedSliderWithFilledImage) {
  slider().direction = rt::Slider::Direction::RightToLeft;
  auto* fillImage = fill().Owner().GetComponent<rt::Image>();
  fillImage->type = rt::Image::Type::Filled;
  fillImage->fillMethod = rt::Image::FillMethod::Horizontal;

  Tap({At(0.25f), 0});
  EXPECT_FLOAT_EQ(slider().Value(), 0.75f);
  Frame();
  EXPECT_FLOAT_EQ(fillImage->FillAmount(), 0.75f);
  EXPECT_EQ(fill().AnchorMin(), glm::vec2(0, 0));
  EXPECT_EQ(fill().AnchorMax(), glm::vec2(1, 1));
  EXPECT_FLOAT_EQ(handle().AnchorMin().x, 0.25f);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
  slider().interactable = false;
  Drag({At(0.2f), 0}, {At(0.8f), 0});
  EXPECT_FLOAT_EQ(slider().Value(), 0);
  EXPECT_FALSE(slider().IsPressed());
  EXPECT_TRUE(changes.empty());

  // An enclosing group that is not interactable counts the same.
  slider().interactable = true;
  auto& group = canvasObject().AddComponent<rt::UiGroup>();
  group.interactable = false;
  Drag({At(0.2f), 0}, {At(0.8f), 0});
  EXPECT_FLOAT_EQ(slider().Value(), 0);
  EXPECT_TRUE(changes.empty());
  group.interactable = true;
  Drag({At(0.2f), 0}, {At(0.8f), 0});
  EXPECT_NEAR(slider().Value(), 0.8f, 1e-3f);
}

}  // namespace
