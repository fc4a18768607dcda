/*
 * Drives a button with simulated pointer input and checks the clicks it reports and the colour it
 * leaves on its image. The fixture builds a stretched screen object with one image on it, puts the
 * button on that image and counts its click stream in clicks. Tests send pointer events or taps,
 * run frames, then compare the counter and the image colour with the expected tint. The last test
 * builds a separate template instead, to see which graphic a copied button tints.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/InputFixture.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiGroup.h"

namespace {

namespace Input = rt::Input;

class ButtonTest : public test::InputFixture {
 protected:
  ButtonTest() {
    screen_ = &rt::UiBuilder::CreateStretched(canvasObject(), "Screen").Owner();
    image_ = &AddImage(*screen_, "Play", {200, 100});
    button_ = &image_->Owner().AddComponent<rt::Button>();
    // The lambda writes to clicks, which is declared before bag_ and so is destroyed after the bag
    // that holds the subscription.
    button_->OnClick().Subscribe([this](rt::Unit) { ++clicks; }).AddTo(bag_);
    Frame();
  }

  rt::SceneObject& screen() { return *screen_; }
  rt::Image& image() { return *image_; }
  rt::Button& button() { return *button_; }

  int clicks = 0;

 private:
  rt::DisposableBag bag_;
  rt::SceneObject* screen_;
  rt::Image* image_;
  rt::Button* button_;
};

TEST_F(ButtonTest, TapClicksAndAReleaseOutsideDoesNot) {
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);

  Input::PointerDown(Screen({0, 0}));
  Input::PointerUp(Screen({0, 400}));
  Frame();
  EXPECT_EQ(clicks, 1);

  button().Press();  // from code, the same rule
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, NonInteractableGroupStopsClicksAndShowsTheDisabledTint) {
  // A default tint stands for the button's own colours, which this test leaves unchanged.
  const rt::ColorTint tint;
  int rawClicks = 0;
  rt::DisposableBag bag;
  rt::PointerEvents::Click(button()).Subscribe([&](const rt::PointerEvent&) { ++rawClicks; }).AddTo(bag);
  auto& group = screen().AddComponent<rt::UiGroup>();
  group.interactable = false;
  Frame();
  EXPECT_FALSE(button().IsInteractable());
  EXPECT_EQ(image().color, tint.disabled);

  Tap({0, 0});
  button().Press();
  EXPECT_EQ(clicks, 0);
  // The tap alone accounts for this one: Press() goes to the control and adds nothing to the
  // pointer click stream.
  EXPECT_EQ(rawClicks, 1);  // the element's own click stream does not ask the control

  group.interactable = true;
  Frame();
  EXPECT_EQ(image().color, tint.normal);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);

  button().interactable = false;  // the button's own flag counts the same
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image().color, tint.disabled);
}

TEST_F(ButtonTest, PressedTintLastsFromPressToReleaseOverTheColourOthersSet) {
  const rt::ColorTint tint;
  const rt::Color grey{0.5f, 0.5f, 0.5f, 1};
  // Grey shows that the tint multiplies the colour. Over white, a button that simply overwrote the
  // colour would give the same result.
  image().color = grey;  // as a switch showing "off" would
  Frame();
  EXPECT_EQ(image().color, grey);

  Input::PointerDown(Screen({0, 0}));
  Frame();
  EXPECT_TRUE(button().IsPressed());
  EXPECT_EQ(image().color, grey * tint.pressed);
  Frame();  // stays, not compounded
  EXPECT_EQ(image().color, grey * tint.pressed);
  Input::PointerUp(Screen({0, 0}));
  Frame();
  EXPECT_FALSE(button().IsPressed());
  EXPECT_EQ(image().color, grey);

  // Deactivation in the middle of a press leaves the untinted colour behind.
  Input::PointerDown(Screen({0, 0}));
  Frame();
  // No frame runs before the next check, so the colour has to be restored during SetActive itself.
  image().Owner().SetActive(false);
  EXPECT_EQ(image().color, grey);

  // Also when the normal tint is not white: what is left is the colour others set, untinted.
  button().colors.normal = {1, 0.5f, 0.5f, 1};
  image().Owner().SetActive(true);
  Frame();
  // With these numbers the product is {0.5, 0.25, 0.25, 1}.
  EXPECT_EQ(image().color, grey * button().colors.normal);
  image().Owner().SetActive(false);
  EXPECT_EQ(image().color, grey);
  image().Owner().SetActive(true);  // and the tint goes back over it, not compounded
  Frame();
  EXPECT_EQ(image().color, grey * button().colors.normal);
}

TEST_F(ButtonTest, DragTakenByADraggableParentEndsThePressWithoutClick) {
  const rt::ColorTint tint;
  auto& mover = screen().AddComponent<test::DragMover>();
  mover.log = &events;
  Frame();

  Input::PointerDown(Screen({0, 0}));
  Frame();
  EXPECT_EQ(image().color, tint.pressed);
  // 30 units is still well inside the 200-unit-wide image, so the press ends because the parent
  // takes the drag, not because the pointer left the button.
  Input::PointerMove(Screen({30, 0}));
  Frame();
  EXPECT_FALSE(button().IsPressed());
  EXPECT_EQ(image().color, tint.normal);
  Input::PointerUp(Screen({30, 0}));
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(screen().GetTransform().LocalPosition().x, 30);
}

using test::Swatch;

TEST_F(ButtonTest, CopyTintsTheCopiedGraphic) {
  rt::SceneObject& prefab = world().CreateTemplate("Prefab");
  auto& face = prefab.CreateChild("Face").AddComponent<Swatch>();
  auto& original = prefab.AddComponent<rt::Button>();
  original.targetGraphic = &face;
  // Gives the copy a tint other than white, so the colours below tell which of the two faces was
  // tinted.
  original.interactable = false;

  rt::SceneObject& copy = world().Instantiate(prefab, &canvasObject().GetTransform());
  Frame();
  auto* copied = copy.GetComponent<rt::Button>();
  ASSERT_NE(copied, nullptr);
  auto* copiedFace = copy.GetTransform().Find("Face")->Owner().GetComponent<Swatch>();
  // The reference must point at the copy's own Face child, not at the template's, which it held
  // when it was copied.
  EXPECT_EQ(copied->targetGraphic.Get(), copiedFace);
  EXPECT_FALSE(copied->interactable);
  EXPECT_EQ(copiedFace->color, rt::ColorTint{}.disabled);
  EXPECT_EQ(face.color, rt::Color::White());  // the template is left alone
}

}  // namespace
