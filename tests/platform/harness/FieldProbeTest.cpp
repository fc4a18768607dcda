#include "platform/harness/FieldProbe.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/UiGroup.h"
#include "support/WorldFixture.h"

namespace {

namespace FieldProbe = rt::FieldProbe;

class FieldProbeTest : public test::WorldFixture {};

TEST_F(FieldProbeTest, ReadsFieldsBackAndComparesThemAsScriptsWriteThem) {
  rt::SceneObject& o = scene().CreateRoot("Panel");
  auto& group = o.AddComponent<rt::UiGroup>();
  group.SetAlpha(0.25f);
  group.interactable = false;
  auto& image = o.AddComponent<rt::Image>();
  image.SetFillAmount(0.75f);
  image.color = rt::Color(1, 0, 0, 1);
  o.GetTransform().SetLocalPosition({10, -20, 0});
  o.GetTransform().SetLocalScale({2, 2, 1});
  o.GetTransform().SetLocalEulerAngles({0, 0, -30});
  struct Row {
    const char* path;
    const char* expected;
    bool matches;
  } rows[] = {
      {"UiGroup.alpha", "0.25", true},
      {"UiGroup.alpha", "0.2502", false},
      {"UiGroup.interactable", "false", true},
      {"UiGroup.interactable", "0", true},
      {"UiGroup.interactable", "1", false},
      {"Image.fillAmount", "0.75", true},
      {"Image.fillAmount", "1", false},
      {"Image.color", "#FF0000", true},
      {"Image.color", "[1,0,0,1]", true},
      {"Image.color", "#00FF00", false},
      {"Image.sprite", "null", true},
      {"Image.sprite", "sprites/dot", false},
      {"Image.imageType", "Simple", true},
      {"Image.imageType", "Filled", false},
      {"Transform.localPosition", "[10,-20,0]", true},
      {"Transform.localPosition", "[10,20,0]", false},
      {"Transform.localScale", "[2,2,1]", true},
      {"Transform.localRotation", "-30", true},
      {"Transform.localRotation", "30", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.path) + " " + row.expected);
    const std::string path = row.path;
    const std::size_t dot = path.find('.');
    std::string error;
    auto actual = FieldProbe::Read(o, path.substr(0, dot), path.substr(dot + 1), error);
    ASSERT_TRUE(actual) << error;
    EXPECT_EQ(FieldProbe::Matches(*actual, row.expected), row.matches) << actual->dump();
  }
}

TEST_F(FieldProbeTest, MissingComponentsAndFieldsAreNamed) {
  rt::SceneObject& o = scene().CreateRoot("Bare");
  std::string error;
  EXPECT_FALSE(FieldProbe::Read(o, "UiGroup", "alpha", error));
  EXPECT_EQ(error, "\"Bare\" has no UiGroup");
  EXPECT_EQ(FieldProbe::CheckPath("UiGroup", "opacity").rfind("UiGroup has no field \"opacity\" (alpha", 0),
            0u);
  EXPECT_EQ(FieldProbe::CheckPath("Glow", "alpha"), "unknown component type \"Glow\"");
  EXPECT_EQ(FieldProbe::CheckPath("Transform", "localScale"), "");
}

}  // namespace
