#include <gtest/gtest.h>

#include <SDL_image.h>

#include "platform/scene/SceneFilesFixture.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

namespace {

// PNG file bytes of a 2 x 2 opaque white picture.
std::string PngBytes() {
  std::vector<uint8_t> pixels(16, 255);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 2, 2, 32, 8, SDL_PIXELFORMAT_RGBA32);
  std::vector<char> buffer(4096);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  IMG_SavePNG_RW(s, rw, 0);
  const auto size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return std::string(buffer.data(), static_cast<std::size_t>(size));
}

constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "backgroundColor": "#102030"}]},
  {"name": "Canvas", "components": [{"type": "UiRect"}, {"type": "Canvas", "sortingOrder": 2}],
   "children": [
    {"name": "Panel",
     "components": [
       {"type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [300, 200],
        "anchoredPosition": [-20, 30]},
       {"type": "Image", "sprite": "sprites/dot", "imageType": "Sliced", "fillAmount": 2, "color": "#FF0000"},
       {"type": "UiGroup", "alpha": 0.5, "interactable": false}],
     "children": [
       {"name": "Label", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Text", "text": "Привет <b>мир</b>", "font": "DejaVuSans", "fontSize": 48,
          "fontStyle": "Bold", "alignment": "MiddleCenter", "raycastTarget": true}]}]}]}]})";

class UiFieldsTest : public scenetest::SceneFilesFixture {
 protected:
  UiFieldsTest() { Write("sprites/dot.png", PngBytes()); }
};

TEST_F(UiFieldsTest, UiComponentsLoadFromSceneFiles) {
  Write("scenes/ui.json", kScene);
  ASSERT_TRUE(Load("ui")) << Errors();
  auto* camera = Get<rt::Camera>("Main Camera");
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->backgroundColor, rt::Color::FromHex(0x102030));
  EXPECT_EQ(Get<rt::Canvas>("Canvas")->sortingOrder, 2);

  auto* panel = Get<rt::UiRect>("Canvas/Panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->AnchoredPosition(), glm::vec2(-20, 30));
  // Pinned to the canvas's lower-right corner (540, -960), whatever order the fields were read in.
  EXPECT_EQ(glm::vec2(panel->GetTransform().LocalPosition()), glm::vec2(520, -930));
  EXPECT_EQ(panel->Rect(), (rt::RectF{-300, 0, 300, 200}));

  auto* image = Get<rt::Image>("Canvas/Panel");
  ASSERT_TRUE(image && image->sprite);
  EXPECT_EQ(image->sprite->TextureRect(), (rt::RectF{0, 0, 2, 2}));
  EXPECT_EQ(image->type, rt::Image::Type::Sliced);
  EXPECT_EQ(image->FillAmount(), 1);  // clamped by its setter
  EXPECT_EQ(image->color, rt::Color(1, 0, 0, 1));
  auto* group = Get<rt::UiGroup>("Canvas/Panel");
  EXPECT_EQ(group->Alpha(), 0.5f);
  EXPECT_FALSE(group->interactable);

  auto* text = Get<rt::Text>("Canvas/Panel/Label");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->GetText(), "Привет <b>мир</b>");
  EXPECT_EQ(text->font, rt::Font::Default());
  EXPECT_EQ(text->fontSize, 48);
  EXPECT_EQ(text->fontStyle, rt::Text::Style::Bold);
  EXPECT_EQ(text->alignment, rt::TextAnchor::MiddleCenter);
  EXPECT_TRUE(text->raycastTarget);
  EXPECT_EQ(text->Rect()->Size(), glm::vec2(300, 200));
}

TEST_F(UiFieldsTest, CopiesKeepAnchoredPositionsAndAssets) {
  Write("scenes/ui.json", kScene);
  ASSERT_TRUE(Load("ui")) << Errors();
  rt::SceneObject* panel = Object("Canvas/Panel");
  rt::SceneObject& copy = world().Instantiate(*panel, &Object("Canvas")->GetTransform());
  auto* rect = copy.GetComponent<rt::UiRect>();
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(-20, 30));
  EXPECT_EQ(rect->Pivot(), glm::vec2(1, 0));
  EXPECT_EQ(copy.GetComponent<rt::Image>()->sprite, panel->GetComponent<rt::Image>()->sprite);
  rt::SceneObject& label = *copy.Children().at(0);
  EXPECT_EQ(label.GetComponent<rt::Text>()->GetText(), "Привет <b>мир</b>");
  EXPECT_EQ(label.GetComponent<rt::UiRect>()->Rect(), (rt::RectF{-150, -100, 300, 200}));
}

TEST_F(UiFieldsTest, ATemplateCopyKeepsItsAnchoredPositionInTheNewParent) {
  Write("scenes/ui.json", kScene);
  Write("templates/Badge.json", R"({"name": "Badge", "components": [
    {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [10, -10]}]})");
  ASSERT_TRUE(Load("ui")) << Errors();
  rt::SceneObject* badge = files().Template("Badge");
  ASSERT_TRUE(badge) << Errors();
  rt::SceneObject& copy = world().Instantiate(*badge, &Object("Canvas")->GetTransform());
  auto* rect = copy.GetComponent<rt::UiRect>();
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(10, -10));
  EXPECT_EQ(glm::vec2(copy.GetTransform().LocalPosition()), glm::vec2(-540 + 10, 960 - 10));  // upper-left
}

TEST_F(UiFieldsTest, BadAssetFieldsFailTheLoadNamingTheField) {
  struct Row {
    const char* name;
    const char* component;
    const char* error;
  };
  const Row rows[] = {
      {"missing sprite", R"({"type": "Image", "sprite": "sprites/none"})",
       "assets/scenes/bad.json: /X:Image/sprite: cannot read"},
      {"sprite not a string", R"({"type": "Image", "sprite": 3})",
       "/sprite: expected a sprite's asset path (a string) or null, got a number"},
      {"unknown font", R"({"type": "Text", "font": "Comic"})", "/font: font \"Comic\": unknown"},
      {"unknown image type", R"({"type": "Image", "imageType": "Tiled"})", "/imageType"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Write("scenes/bad.json",
          std::string(R"({"objects": [{"name": "X", "components": [{"type": "UiRect"}, )") + row.component +
              "]}]}");
    files().RegisterScenes();
    EXPECT_FALSE(world().LoadScene("bad"));
    EXPECT_TRUE(log.TakeError(row.error)) << Errors();
    log.Clear();
  }
}

}  // namespace
