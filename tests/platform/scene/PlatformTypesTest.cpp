/*
 * Builds scenes from JSON text and checks what the loader makes of UI and audio components. A test
 * writes a file under scenes/, loads it by its bare name, and then reads the components back by
 * object path or inspects the captured log. Covered are authored values that the components clamp,
 * round or lay out, copies made with Instantiate, asset references that must fail the load, and
 * null references that must not.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneFilesFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

namespace {

using namespace rt;

class PlatformTypesTest : public scenetest::SceneFilesFixture {};

// Values behind setters go through the setters: clamped, laid out, and without notifications.
TEST_F(PlatformTypesTest, AuthoredUiAndAudioFieldsGoThroughTheirSetters) {
  // Several values are out of range on purpose: fillAmount 1.5 must end as 1, alpha -2 as 0 and
  // volume 2 as 1. The slider's 3.6 lies within 0 to 10 but is not whole, so it must end as 4.
  Write("scenes/ui.json", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "UiRect", "sizeDelta": [1080, 1920]}, {"type": "Canvas"}],
     "children": [
      {"name": "Panel", "components": [
        {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 200],
         "anchoredPosition": [40, -60]},
        {"type": "Image", "sprite": "sprites/disc", "imageType": "Filled", "fillAmount": 1.5, "color": "#FF000080"},
        {"type": "UiGroup", "alpha": -2, "interactable": false}]},
      {"name": "Label", "components": [{"type": "UiRect"},
        {"type": "Text", "text": "<b>Hi</b>", "fontSize": 40, "alignment": "MiddleCenter"}]},
      {"name": "Check", "components": [{"type": "UiRect"}, {"type": "Toggle", "isOn": true}]},
      {"name": "Speed", "components": [{"type": "UiRect"},
        {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 3.6}]},
      {"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "sound/click", "volume": 2, "mute": true, "loop": true}]}
    ]}]})");
  // Everything below reads components of the loaded scene, so a failed load stops the test here
  // and prints the logged errors.
  ASSERT_TRUE(Load("ui")) << Errors();

  auto* rect = Get<UiRect>("Canvas/Panel");
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(40, -60));
  EXPECT_EQ(rect->Size(), glm::vec2(300, 200));
  // Pinned to the canvas's upper-left corner: 40 in from the left edge, 60 down from the top.
  EXPECT_NEAR(rect->GetTransform().LocalPosition().x, -540 + 40, 1e-3);
  // Positions count from the canvas's centre with y upwards. Half of 1080 by 1920 puts the
  // upper-left corner at (-540, 960), and the offset (40, -60) moves the panel to (-500, 900). Its
  // pivot is its own upper-left corner, so its size does not enter into it.
  EXPECT_NEAR(rect->GetTransform().LocalPosition().y, 960 - 60, 1e-3);

  auto* image = Get<Image>("Canvas/Panel");
  ASSERT_TRUE(image && image->sprite);
  EXPECT_EQ(image->sprite->Name(), "sprites/disc");
  EXPECT_EQ(image->type, Image::Type::Filled);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
  // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, about 0.502 of 255.
  EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-3);
  EXPECT_FLOAT_EQ(Get<UiGroup>("Canvas/Panel")->Alpha(), 0.0f);
  EXPECT_FALSE(Get<UiGroup>("Canvas/Panel")->interactable);

  // The markup stays in the stored string; GetText returns it as authored.
  EXPECT_EQ(Get<Text>("Canvas/Label")->GetText(), "<b>Hi</b>");
  EXPECT_EQ(Get<Text>("Canvas/Label")->alignment, TextAnchor::MiddleCenter);
  EXPECT_TRUE(Get<Toggle>("Canvas/Check")->IsOn());
  EXPECT_FLOAT_EQ(Get<Slider>("Canvas/Speed")->Value(), 4.0f);

  auto* source = Get<AudioSource>("Canvas/Speaker");
  ASSERT_TRUE(source && source->Clip());
  EXPECT_EQ(source->Clip()->Name(), "sound/click");
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
  EXPECT_TRUE(source->Mute());
  EXPECT_TRUE(source->Loop());
  // The file does not mention playOnActivate, so this is the value a source has when none is
  // authored.
  EXPECT_FALSE(source->playOnActivate);

  // Copies carry the same values through the same setters.
  SceneObject& copy = world().Instantiate(*Object("Canvas"), nullptr);
  // The lookups start from the copy's own transform, so they read the copy and not the loaded
  // original.
  Transform* panel = copy.GetTransform().Find("Panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Owner().GetComponent<UiRect>()->AnchoredPosition(), glm::vec2(40, -60));
  // Comparing pointers shows that the copy shares the sprite with the original and does not get
  // one of its own; the clip below is checked the same way.
  EXPECT_EQ(panel->Owner().GetComponent<Image>()->sprite, image->sprite);
  EXPECT_EQ(copy.GetTransform().Find("Label")->Owner().GetComponent<Text>()->GetText(), "<b>Hi</b>");
  EXPECT_TRUE(copy.GetTransform().Find("Check")->Owner().GetComponent<Toggle>()->IsOn());
  EXPECT_FLOAT_EQ(copy.GetTransform().Find("Speed")->Owner().GetComponent<Slider>()->Value(), 4.0f);
  auto* copiedSource = copy.GetTransform().Find("Speaker")->Owner().GetComponent<AudioSource>();
  EXPECT_EQ(copiedSource->Clip(), source->Clip());
  EXPECT_TRUE(copiedSource->Mute());
}

TEST_F(PlatformTypesTest, MissingOrMistypedAssetsFailTheLoadInOneLine) {
  // error is the part of a log line that must appear. In most rows it starts with the position in
  // the JSON: /objects/0/components/0/sprite is the sprite field of the first component of the
  // first object.
  struct Row {
    const char* name;
    const char* component;
    const char* error;
  } rows[] = {
      {"missing sprite", R"({"type": "Image", "sprite": "sprites/nope"})",
       "/objects/0/components/0/sprite: no sprite \"sprites/nope\""},
      {"sprite as a number", R"({"type": "Image", "sprite": 3})",
       "/objects/0/components/0/sprite: expected a sprite path, got a number"},
      {"empty sprite", R"({"type": "Image", "sprite": ""})", "empty a sprite path name (use null for none)"},
      {"missing clip", R"({"type": "AudioSource", "clip": "sound/nope"})",
       "/objects/0/components/0/clip: no sound clip \"sound/nope\""},
      {"unknown field", R"({"type": "AudioSource", "pitch": 2})",
       "/objects/0/components/0/pitch: unknown field of AudioSource; its fields are clip, playOnActivate, "
       "loop, mute, volume"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row overwrites the same file, so Load has to read it afresh every time.
    Write("scenes/bad.json",
          std::string(R"({"objects": [{"name": "X", "components": [)") + row.component + "]}]}");
    EXPECT_FALSE(Load("bad"));
    int errors = 0;
    bool found = false;
    for (auto& l : log.Lines())
      if (l.level == LogLevel::Error) {
        ++errors;
        // One matching line is enough and later lines cannot undo it; the count kept beside it
        // catches a fault that is reported more than once.
        found = found || l.text.find(row.error) != std::string::npos;
      }
    EXPECT_TRUE(found) << Errors();
    EXPECT_EQ(errors, 2) << Errors();  // the file's line, and the world's "failed to build"
    // Without this the next row would also count these two lines and find four errors where it
    // expects two.
    log.Clear();
  }
}

// null is the accepted way to name no asset, unlike the empty string, which the test above expects
// to be refused. The load must succeed and both components must exist, with nothing assigned.
TEST_F(PlatformTypesTest, NullAssetsLeaveTheFieldEmpty) {
  Write("scenes/empty.json",
        R"({"objects": [{"name": "X", "components": [{"type": "UiRect"}, {"type": "Image", "sprite": null},
            {"type": "AudioSource", "clip": null}]}]})");
  ASSERT_TRUE(Load("empty")) << Errors();
  EXPECT_EQ(Get<Image>("X")->sprite, nullptr);
  EXPECT_EQ(Get<AudioSource>("X")->Clip(), nullptr);
}

}  // namespace
