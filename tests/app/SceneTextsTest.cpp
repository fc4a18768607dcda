// Every text of the main scene and its templates, in English and in every language of the text
// tables: each has a translation and each fits its rectangle (Russian runs about a third longer).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/LocalizeText.h"
#include "app/MainSceneFixture.h"
#include "kit/HTextValue.h"
#include "platform/core/World.h"
#include "platform/device/SystemLanguage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "util/TextTable.h"

namespace {

// The languages the app speaks besides English, one row each: adding a language is its text table
// (assets/texts/<code>.json) and its row here.
constexpr const char* kLanguages[] = {"ru"};

class SceneTextsTest : public test::MainSceneFixture {
 protected:
  // The main scene with every screen shown and a copy of every template it names on the canvas,
  // so that all texts are created (and translated) under the current language.
  void ShowEverything() {
    ASSERT_TRUE(LoadMain());
    Run(0.1);
    for (const char* screen : {"Choose", "Play"}) Find(screen)->SetActive(true);
    std::vector<const rt::SceneObject*> templates;
    for (auto& root : world().TemplateScene().Roots()) templates.push_back(root.get());
    for (const rt::SceneObject* original : templates)
      world().Instantiate(*original, &Find("Canvas")->GetTransform());
    Run(0.5);
  }
  static std::string PathOf(const rt::SceneObject& o) {
    std::string path = o.Name();
    for (const rt::Transform* p = o.GetTransform().Parent(); p; p = p->Parent())
      path = p->Owner().Name() + "/" + path;
    return path;
  }
  // The texts of the loaded scene (the ad simulators' own labels live outside it).
  std::vector<rt::Text*> Texts() {
    std::vector<rt::Text*> out;
    for (rt::Scene* scene : world().LoadedScenes())
      for (auto& root : scene->Roots())
        for (rt::Text* t : root->GetComponentsInChildren<rt::Text>(rt::SceneObject::Inactive::Include))
          if (!t->Owner().IsDestroyPending()) out.push_back(t);
    return out;
  }
  // The widest single word of the text, laid out alone: a word wider than the rectangle would be
  // broken between its characters.
  static float WidestWord(const rt::Text& text) {
    float widest = 0;
    std::string word;
    const std::string s = text.GetText() + " ";
    rt::TextLayoutSettings settings;
    settings.font = text.font;
    settings.fontSize = text.fontSize;
    settings.bold = text.fontStyle == rt::Text::Style::Bold;
    settings.richText = text.richText;
    settings.wrap = false;
    for (char c : s) {
      if (c != ' ' && c != '\n') {
        word += c;
        continue;
      }
      if (!word.empty())
        widest =
            std::max(widest, rt::LayOutText(word, settings, rt::RectF{0, 0, 1e6f, 1e6f}).preferredSize.x);
      word.clear();
    }
    return widest;
  }
};

TEST_F(SceneTextsTest, EveryTextFitsItsRectangleInBothLanguages) {
  std::vector<const char*> languages{"en"};
  languages.insert(languages.end(), std::begin(kLanguages), std::end(kLanguages));
  for (const char* language : languages) {
    SCOPED_TRACE(language);
    ResetWorldForTest();
    rt::ProcessStatics::ResetAll();
    rt::Input::Install(world());
    ASSERT_TRUE(rt::Device::SetLanguageOverride(language));
    ShowEverything();
    const std::vector<rt::Text*> texts = Texts();
    ASSERT_GT(texts.size(), 20u);
    for (rt::Text* text : texts) {
      const rt::Text& t = *text;
      const std::string where = PathOf(t.Owner()) + ": \"" + t.GetText() + "\"";
      const glm::vec2 box = t.Owner().GetComponent<rt::UiRect>()->Size();
      ASSERT_TRUE(t.Layout().ok) << where;
      const glm::vec2 needed = t.PreferredSize();
      EXPECT_LE(needed.y, box.y + 0.5f) << where << " needs " << needed.y << " of " << box.y << " in height";
      EXPECT_LE(needed.x, box.x + 0.5f) << where << " needs " << needed.x << " of " << box.x << " in width";
      EXPECT_LE(WidestWord(t), box.x + 0.5f) << where << ": a word is wider than the box";
    }
  }
}

TEST_F(SceneTextsTest, EveryTextAUserCanReadIsTranslatedIntoEveryLanguage) {
  ASSERT_TRUE(rt::Device::SetLanguageOverride("en"));
  ShowEverything();
  struct Authored {
    std::string where, english;
  };
  std::vector<Authored> authored;
  for (rt::Text* text : Texts()) {
    const std::string shown = text->GetText();
    // Numbers and labels written by code (the coin balance, the speed, the frame rate) are not
    // authored words.
    if (text->Owner().GetComponent<HTextValue>() ||
        shown.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") == std::string::npos)
      continue;
    const std::string where = PathOf(text->Owner()) + ": \"" + shown + "\"";
    EXPECT_NE(text->Owner().GetComponent<LocalizeText>(), nullptr) << where << " has no LocalizeText";
    authored.push_back({where, shown});
  }
  ASSERT_GT(authored.size(), 20u);
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(rt::Device::SetLanguageOverride(language));
    for (const Authored& a : authored)
      EXPECT_TRUE(TextTable::Translate(a.english)) << a.where << " has no translation";
    for (const std::string& key : TextTable::MessageKeys())
      EXPECT_TRUE(TextTable::MessageIn(language, key)) << "message \"" << key << "\" has no translation";
  }
}

}  // namespace
