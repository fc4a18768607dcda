#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/UiFixture.h"
#include "platform/ui/UiGroup.h"

namespace {

class UiGroupTest : public test::UiFixture {};

TEST_F(UiGroupTest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
  rt::UiRect& screen = rt::UiBuilder::CreateStretched(canvasObject(), "Screen");
  rt::UiRect& panel = rt::UiBuilder::CreateStretched(screen.Owner(), "Panel");
  rt::UiRect& button = rt::UiBuilder::CreateRect(panel.Owner(), "Button", {10, 10});
  auto& outer = screen.Owner().AddComponent<rt::UiGroup>();
  auto& inner = panel.Owner().AddComponent<rt::UiGroup>();
  outer.SetAlpha(0.5f);
  inner.SetAlpha(0.4f);
  EXPECT_FLOAT_EQ(rt::UiGroup::EffectiveAlpha(button.Owner()), 0.2f);
  EXPECT_FLOAT_EQ(rt::UiGroup::EffectiveAlpha(canvasObject()), 1);
  EXPECT_TRUE(rt::UiGroup::EffectiveInteractable(button.Owner()));

  outer.interactable = false;  // an outer group switches input off below it, whatever the inner says
  EXPECT_FALSE(rt::UiGroup::EffectiveInteractable(button.Owner()));
  EXPECT_FALSE(inner.EffectiveInteractable());
  EXPECT_TRUE(inner.interactable);
  outer.interactable = true;
  inner.blocksRaycasts = false;
  EXPECT_FALSE(rt::UiGroup::EffectiveBlocksRaycasts(button.Owner()));
  EXPECT_TRUE(outer.EffectiveBlocksRaycasts());

  // Two groups on one object count as two levels.
  button.Owner().AddComponent<rt::UiGroup>().SetAlpha(0.5f);
  button.Owner().AddComponent<rt::UiGroup>().SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(rt::UiGroup::EffectiveAlpha(button.Owner()), 0.05f);

  // Alphas are clamped to 0..1, and not a number is refused.
  outer.SetAlpha(2);
  EXPECT_EQ(outer.Alpha(), 1);
  outer.SetAlpha(-1);
  EXPECT_EQ(outer.Alpha(), 0);
  outer.SetAlpha(0.5f);
  outer.SetAlpha(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(outer.Alpha(), 0.5f);
}

}  // namespace
