#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiTweens.h"

namespace {

class UiTweensTest : public test::UiFixture {
 protected:
  rt::Image& AddImage() {
    return rt::UiBuilder::CreateRect(canvasObject(), "Picture", {100, 100}).Owner().AddComponent<rt::Image>();
  }
};

TEST_F(UiTweensTest, EachStarterDrivesItsValueToTheEnd) {
  rt::Image& image = AddImage();
  rt::UiGroup& group = image.Owner().AddComponent<rt::UiGroup>();
  rt::UiRect& rect = *image.Rect();
  image.color = rt::Color(1, 1, 1, 1);
  image.SetFillAmount(0);
  rt::Tweens::ToColor(image, rt::Color(0, 0.5f, 1, 0.5f), rt::GameSeconds{0.5}).SetEase(rt::Ease::Linear);
  rt::Tweens::FillAmount(image, 1, rt::GameSeconds{0.5}).SetEase(rt::Ease::Linear);
  rt::Tweens::Fade(group, 0, rt::GameSeconds{0.5}).SetEase(rt::Ease::Linear);
  rt::Tweens::AnchorPos(rect, {200, -100}, rt::GameSeconds{0.5}).SetEase(rt::Ease::Linear);

  world().StepFor(0.25, 0.05);
  EXPECT_NEAR(image.color.g, 0.75f, 1e-3f);
  EXPECT_NEAR(image.FillAmount(), 0.5f, 1e-3f);
  EXPECT_NEAR(group.Alpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(rect.AnchoredPosition().x, 100, 1e-2f);
  world().StepFor(0.3, 0.05);
  EXPECT_EQ(image.color, rt::Color(0, 0.5f, 1, 0.5f));
  EXPECT_EQ(image.FillAmount(), 1);
  EXPECT_EQ(group.Alpha(), 0);
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(200, -100));
}

TEST_F(UiTweensTest, AnchoredXAndLocalXMoveTheSameThing) {
  rt::Image& image = AddImage();
  rt::UiRect& rect = *image.Rect();
  rect.SetAnchors({0, 0}, {0, 0});  // anchor reference at the canvas's lower-left corner
  rect.SetAnchoredPosition({10, 20});
  rt::Tweens::AnchorPosX(rect, 110, rt::GameSeconds{0.2});
  world().StepFor(0.3, 0.05);
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(110, 20));
  EXPECT_FLOAT_EQ(rect.GetTransform().LocalPosition().x, -540 + 110);
  rt::Tweens::LocalMoveX(rect.GetTransform(), -540 + 10, rt::GameSeconds{0.2});
  world().StepFor(0.3, 0.05);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 10);
}

TEST_F(UiTweensTest, FadeOfADestroyedImageEndsQuietly) {
  rt::Image& image = AddImage();
  rt::Tween fade =
      rt::Tweens::Fade(image, 0, rt::GameSeconds{1}).OnComplete([] { ADD_FAILURE() << "completed"; });
  world().StepFor(0.2, 0.05);
  image.Owner().Destroy();
  world().StepFor(1.2, 0.05);
  EXPECT_FALSE(fade.IsActive());
}

}  // namespace
