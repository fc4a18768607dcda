#include <gtest/gtest.h>

#include "platform/scene/SceneFilesFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {

using test::Swatch;

class InputControlsSceneFileTest : public scenetest::SceneFilesFixture {
 protected:
  InputControlsSceneFileTest() { test::RegisterSwatch(); }
};

TEST_F(InputControlsSceneFileTest, ControlsLoadTheirAuthoredFieldsAndCopyThem) {
  Write("scenes/s.json", R"({"objects": [{"name": "Panel", "children": [
    {"name": "Ok", "components": [{"type": "Button", "interactable": false, "targetGraphic": "Panel/Ok/Face",
        "colors": {"disabled": "#80808080"}}],
     "children": [{"name": "Face", "components": [{"type": "TestSwatch"}]}]},
    {"name": "Accept", "components": [{"type": "Toggle", "isOn": true, "graphic": "Panel/Accept/Check"}],
     "children": [{"name": "Check", "active": false, "components": [{"type": "TestSwatch"}]}]},
    {"name": "Speed", "components": [{"type": "Slider", "minValue": 0.5, "maxValue": 3, "wholeNumbers": true,
        "value": 2.2, "direction": "TopToBottom"}]}
  ]}]})");
  ASSERT_TRUE(Load("s")) << Errors();
  world().Step(1.0 / 60);

  auto* ok = Get<rt::Button>("Panel/Ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(ok->interactable);
  EXPECT_EQ(ok->targetGraphic.Get(), Get<Swatch>("Panel/Ok/Face"));
  EXPECT_EQ(ok->colors.pressed, rt::ColorTint{}.pressed);  // not authored: the default
  EXPECT_EQ(Get<Swatch>("Panel/Ok/Face")->color, rt::Color::FromHex(0x808080, 128 / 255.0f));

  auto* accept = Get<rt::Toggle>("Panel/Accept");
  ASSERT_NE(accept, nullptr);
  EXPECT_TRUE(accept->IsOn());
  EXPECT_TRUE(Object("Panel/Accept/Check")->ActiveSelf());  // shown because it is on

  auto* speed = Get<rt::Slider>("Panel/Speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->direction, rt::Slider::Direction::TopToBottom);
  EXPECT_FLOAT_EQ(speed->Value(), 2);

  rt::SceneObject& copy = world().Instantiate(*Object("Panel"), nullptr);
  world().Step(1.0 / 60);
  auto* copiedOk = copy.GetTransform().Find("Ok")->Owner().GetComponent<rt::Button>();
  EXPECT_EQ(copiedOk->targetGraphic.Get(),
            copy.GetTransform().Find("Ok/Face")->Owner().GetComponent<Swatch>());
  EXPECT_EQ(copiedOk->colors.disabled, ok->colors.disabled);
  EXPECT_TRUE(copy.GetTransform().Find("Accept")->Owner().GetComponent<rt::Toggle>()->IsOn());
  EXPECT_FLOAT_EQ(copy.GetTransform().Find("Speed")->Owner().GetComponent<rt::Slider>()->Value(), 2);
}

}  // namespace
