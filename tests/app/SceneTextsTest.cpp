// Every text of the main scene and its templates, in English and in every language of the text
// tables: each has a translation, each fits its rectangle (Russian runs about a third longer), no
// control covers or crowds it, and no two texts one under the other begin with the same word.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/LocalizeText.h"
#include "app/MainSceneFixture.h"
#include "illusions/HRoundChooser.h"
#include "kit/HTextValue.h"
#include "kit/HToogle.h"
#include "platform/ads_sim/AdSimHost.h"
#include "platform/core/World.h"
#include "platform/device/SystemLanguage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"
#include "support/UiControls.h"
#include "util/TextTable.h"

namespace {

// The languages the app speaks besides English, one row each: adding a language is its text table
// (assets/texts/<code>.json) and its row here.
constexpr const char* kLanguages[] = {"ru"};

class SceneTextsTest : public test::MainSceneFixture {
 protected:
  static std::string PathOf(const rt::SceneObject& o) { return test::PathOf(o); }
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

  // What the user sees of a text, and what lies over it or beside it: every object of a canvas in
  // drawing order, with its layer (the screen, popup or overlay directly under the canvas).
  struct Placed {
    int order = 0;
    const rt::SceneObject* layer = nullptr;  // null: the advertisements' canvas, above every layer
  };
  std::map<const rt::SceneObject*, Placed> DrawingOrder() {
    std::map<const rt::SceneObject*, Placed> placed;
    int order = 0;
    std::function<void(const rt::SceneObject&, const rt::SceneObject*)> walk =
        [&](const rt::SceneObject& o, const rt::SceneObject* layer) {
          placed[&o] = {order++, layer};
          for (int i = 0; i < o.GetTransform().ChildCount(); ++i)
            walk(o.GetTransform().Child(i).Owner(), layer);
        };
    for (rt::Scene* scene : world().LoadedScenes())
      for (auto& root : scene->Roots())
        for (int i = 0; i < root->GetTransform().ChildCount(); ++i) {
          const rt::SceneObject& layer = root->GetTransform().Child(i).Owner();
          walk(layer, &layer);
        }
    for (auto& root : world().PersistentScene().Roots())
      if (root->GetComponent<rt::adsim::AdSimHost>()) walk(*root, nullptr);
    return placed;
  }
  // The alpha the user sees: the graphic's own, times its groups' below its layer.
  static float SeenAlpha(const rt::Graphic& g, const rt::SceneObject* layer) {
    float alpha = g.color.a;
    for (const rt::SceneObject* o = &g.Owner(); o && o != layer; o = o->Parent())
      if (const auto* group = o->GetComponent<rt::UiGroup>()) alpha *= group->Alpha();
    return alpha;
  }
  static bool IsBelow(const rt::SceneObject& o, const rt::SceneObject& ancestor) {
    for (const rt::SceneObject* p = &o; p; p = p->Parent())
      if (p == &ancestor) return true;
    return false;
  }
  // The carousel card an object belongs to, if any: cards pass over one another as the ring turns.
  static const rt::SceneObject* CardOf(const rt::SceneObject& o) {
    const HRoundChooser* chooser = HRoundChooser::Inst();
    const rt::SceneObject* content = chooser ? chooser->contentTrans.Get() : nullptr;
    for (const rt::SceneObject* p = &o; p && content; p = p->Parent())
      if (p->Parent() == content) return p;
    return nullptr;
  }

  // Every shown text of the app is clear of every control: no raycast target or visible graphic
  // drawn above it, and no control beside it (a button, toggle, slider or drag area that is not
  // the text's own), comes within kGap of its letters. One failure per text and control.
  void ExpectNoTextCoveredOrCrowded(const std::string& state) {
    constexpr float kGap = 10;  // canvas units, about 0.7 mm on a phone
    const auto placed = DrawingOrder();
    std::vector<const rt::Graphic*> graphics;
    for (const auto& [object, where] : placed)
      if (object->ActiveInHierarchy())
        for (auto& c : object->Components())
          if (auto* g = dynamic_cast<const rt::Graphic*>(c.get());
              g && g->IsActive() && !dynamic_cast<const rt::Text*>(g))
            graphics.push_back(g);
    for (const auto& [object, where] : placed) {
      const rt::Text* text = object->ActiveInHierarchy() ? object->GetComponent<rt::Text>() : nullptr;
      if (!text || !where.layer || SeenAlpha(*text, where.layer) < 0.01f) continue;
      const auto ink = test::InkOf(*text);
      if (!ink) continue;
      const rt::RectF letters = test::CanvasRectOf(*object->GetComponent<rt::UiRect>(), *ink);
      for (const rt::Graphic* g : graphics) {
        const rt::SceneObject& other = g->Owner();
        const Placed& at = placed.at(&other);
        if ((at.layer && at.layer != where.layer) || IsBelow(*object, other) || IsBelow(other, *object))
          continue;
        if (const rt::SceneObject* card = CardOf(other); card && CardOf(*object) && card != CardOf(*object))
          continue;
        const bool above = !at.layer || at.order > where.order;
        const bool visible = SeenAlpha(*g, at.layer) > 0.01f;
        if (above ? !(g->raycastTarget || visible) : !test::TakesPresses(*g)) continue;
        const rt::RectF box = test::RestingRectOf(*other.GetComponent<rt::UiRect>());
        if (test::Crowd(letters, box, kGap))
          ADD_FAILURE() << state << ": " << PathOf(*object) << " \"" << text->GetText() << "\" is "
                        << (above ? "covered by " : "crowded by ") << PathOf(other) << " ("
                        << (above ? "drawn above it" : "beside it") << ")";
      }
    }
  }
  // Texts one under the other in the same layer do not begin with the same word.
  void ExpectNoRepeatedOpening(const std::string& state) {
    const auto placed = DrawingOrder();
    struct Line {
      const rt::Text* text;
      rt::RectF letters;
      std::string first;
    };
    std::map<const rt::SceneObject*, std::vector<Line>> byLayer;
    for (const auto& [object, where] : placed) {
      const rt::Text* text = object->ActiveInHierarchy() ? object->GetComponent<rt::Text>() : nullptr;
      if (!text || !where.layer || SeenAlpha(*text, where.layer) < 0.01f) continue;
      const auto ink = test::InkOf(*text);
      const std::string shown = text->GetText();
      const std::string first = shown.substr(0, shown.find_first_of(" \n"));
      if (ink && first.size() > 3)
        byLayer[where.layer].push_back(
            {text, test::CanvasRectOf(*object->GetComponent<rt::UiRect>(), *ink), first});
    }
    for (const auto& [layer, lines] : byLayer)
      for (const Line& a : lines)
        for (const Line& b : lines) {
          const float gap = a.letters.y - (b.letters.y + b.letters.height);  // a above b
          const bool under = gap >= -1 &&
                             gap < static_cast<float>(std::max(a.text->fontSize, b.text->fontSize)) &&
                             test::Crowd(a.letters, {b.letters.x, a.letters.y, b.letters.width, 1});
          if (&a != &b && under && a.first == b.first)
            ADD_FAILURE() << state << ": " << PathOf(a.text->Owner()) << " and " << PathOf(b.text->Owner())
                          << " one under the other both begin with \"" << a.first << "\"";
        }
  }
  // Every text, shown as the user meets it: each illusion on the play screen in turn, the toggles
  // on and off, a banner at the bottom.
  void ExpectTextsClearInEveryState(const char* language) {
    rt::adsim::AdSimHost::Get().SetBannerVisible(rt::adsim::AdSimHost::Network::Primary, true);
    std::vector<rt::SceneObject*> illusions;
    const rt::Transform& list = Find("Illusions")->GetTransform();
    for (int i = 0; i < list.ChildCount(); ++i) illusions.push_back(&list.Child(i).Owner());
    ASSERT_FALSE(illusions.empty());
    for (std::size_t i = 0; i < illusions.size(); ++i) {
      for (rt::SceneObject* o : illusions) o->SetActive(o == illusions[i]);
      for (const char* name : {"sound", "sleep", "timer"}) HToogle::GetToggle(name)->isOn.Set(i % 2 == 0);
      Run(0.5);
      const std::string state =
          std::string(language) + ", " + illusions[i]->Name() + ", toggles " + (i % 2 == 0 ? "on" : "off");
      ExpectNoTextCoveredOrCrowded(state);
      if (i == 0) ExpectNoRepeatedOpening(state);
    }
  }
};

TEST_F(SceneTextsTest, EveryTextFitsItsRectangleInBothLanguages) {
  std::vector<const char*> languages{"en"};
  languages.insert(languages.end(), std::begin(kLanguages), std::end(kLanguages));
  for (const char* language : languages) {
    SCOPED_TRACE(language);
    RestartProcess();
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
    ExpectTextsClearInEveryState(language);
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

// The simulated advertisements speak the device's language too.
TEST_F(SceneTextsTest, TheSimulatedAdvertisementsSpeakRussianOnARussianDevice) {
  ASSERT_TRUE(rt::Device::SetLanguageOverride("ru"));
  ASSERT_TRUE(LoadMain());
  rt::adsim::AdSimHost::Get().SetBannerVisible(rt::adsim::AdSimHost::Network::Primary, true);
  rt::adsim::AdSimHost::Get().ShowFullScreen({.label = "", .viewer = rt::adsim::Viewer::User});
  Run(0.1);
  for (rt::Text* text : rt::adsim::AdSimHost::Get().Owner().GetComponentsInChildren<rt::Text>())
    EXPECT_EQ(text->GetText().find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
              std::string::npos)
        << PathOf(text->Owner()) << ": \"" << text->GetText() << "\" on a Russian screen";
}

}  // namespace
