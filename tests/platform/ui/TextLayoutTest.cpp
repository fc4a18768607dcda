#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiFixture.h"

namespace {

using rt::StyledSpan;
using rt::TextAnchor;
using rt::TextLayout;
using rt::TextLayoutSettings;

TEST(BoldMarkup, MatchedMarkersMakeBoldRunsAndOthersStayLiteral) {
  struct Row {
    const char* name;
    const char* text;
    bool richText;
    std::vector<StyledSpan> spans;
  };
  const Row rows[] = {
      {"plain", "hello", true, {{"hello", false}}},
      {"one bold word", "a <b>bold</b> c", true, {{"a ", false}, {"bold", true}, {" c", false}}},
      {"nested markers", "<b>a<b>b</b>c</b>", true, {{"abc", true}}},
      {"opening marker alone", "x <b>y", true, {{"x <b>y", false}}},
      {"closing marker alone", "x</b> y", true, {{"x</b> y", false}}},
      // A broken closing marker as found in authored messages: the opening one has no partner.
      {"broken closing marker", "Кнопки <b>play>/b> нет", true, {{"Кнопки <b>play>/b> нет", false}}},
      {"extra closing marker", "<b>a</b></b>", true, {{"a", true}, {"</b>", false}}},
      {"rich text off", "<b>a</b>", false, {{"<b>a</b>", false}}},
      {"other tags untouched", "<i>a</i>", true, {{"<i>a</i>", false}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(rt::ParseBoldMarkup(row.text, row.richText, false), row.spans);
  }
  EXPECT_EQ(rt::ParseBoldMarkup("a", true, true), (std::vector<StyledSpan>{{"a", true}}));
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = rt::Font::Default();
    ASSERT_TRUE(font_) << "DejaVu Sans is needed (fonts-dejavu-core)";
    regular_ = rt::FontFace::Get(font_->RegularFile(), 40);
    bold_ = rt::FontFace::Get(font_->BoldFile(), 40);
    ASSERT_TRUE(regular_ && bold_);
  }
  TextLayout Lay(const std::string& text, rt::RectF rect, TextAnchor align = TextAnchor::UpperLeft,
                 bool wrap = true) {
    TextLayoutSettings s;
    s.fontSize = 40;
    s.alignment = align;
    s.wrap = wrap;
    return rt::LayOutText(text, s, rect);
  }
  std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> out;
    for (auto& line : layout.lines) {
      std::string s;
      for (int r : line.runs) s += layout.runs[r].text;
      out.push_back(s);
    }
    return out;
  }
  rt::FontPtr font_;
  const rt::FontFace* regular_ = nullptr;
  const rt::FontFace* bold_ = nullptr;
};

TEST_F(TextLayoutTest, LineBreaksAndWrapping) {
  using V = std::vector<std::string>;
  const float wide = 2000;
  const float twoWords = static_cast<float>(regular_->Width("hello world")) + 1;
  struct Row {
    const char* name;
    std::string text;
    float width;
    bool wrap;
    V lines;
  };
  const Row rows[] = {
      {"one line", "hello world", wide, true, {"hello world"}},
      {"newline", "one\ntwo", wide, true, {"one", "two"}},
      {"windows newline", "one\r\ntwo", wide, true, {"one", "two"}},
      {"empty line kept", "a\n\nb", wide, true, {"a", "", "b"}},
      {"wraps at the space, dropping it", "hello world again", twoWords, true, {"hello world", "again"}},
      {"several spaces at a break", "hello world   again", twoWords, true, {"hello world", "again"}},
      {"no wrapping: one long line", "hello world again", twoWords, false, {"hello world again"}},
      {"cyrillic wraps by words",
       "Привет мир",
       static_cast<float>(regular_->Width("Привет")) + 1,
       true,
       {"Привет", "мир"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TextLayout layout = Lay(row.text, {0, 0, row.width, 500}, TextAnchor::UpperLeft, row.wrap);
    ASSERT_TRUE(layout.ok);
    EXPECT_EQ(Lines(layout), row.lines);
    for (std::size_t i = 1; i < layout.lines.size(); ++i)
      EXPECT_FLOAT_EQ(layout.lines[i - 1].baseline - layout.lines[i].baseline,
                      static_cast<float>(regular_->LineSkip()));
  }
}

TEST_F(TextLayoutTest, AWordWiderThanTheLineBreaksBetweenCharacters) {
  const std::string word = "Достопримечательность";  // 21 Cyrillic letters, two bytes each
  const float width = static_cast<float>(regular_->Width("Достоприм"));
  const TextLayout layout = Lay(word, {0, 0, width, 500});
  ASSERT_GE(layout.lines.size(), 2u);
  std::string joined;
  for (const std::string& line : Lines(layout)) {
    EXPECT_LE(regular_->Width(line), width) << line;
    EXPECT_FALSE(line.empty());
    joined += line;
  }
  EXPECT_EQ(joined, word);  // no code point was cut in half or lost
}

TEST_F(TextLayoutTest, BoldRunsAreMeasuredWithTheBoldFace) {
  const TextLayout layout = Lay("a <b>bold</b> c", {0, 0, 2000, 500});
  ASSERT_EQ(layout.runs.size(), 3u);
  EXPECT_FALSE(layout.runs[0].bold);
  EXPECT_TRUE(layout.runs[1].bold);
  EXPECT_EQ(layout.runs[1].text, "bold");
  EXPECT_FLOAT_EQ(layout.runs[1].box.x, static_cast<float>(regular_->Width("a ")));
  EXPECT_FLOAT_EQ(layout.runs[1].box.width, static_cast<float>(bold_->Width("bold")));
  EXPECT_GT(bold_->Width("bold"), regular_->Width("bold"));
  EXPECT_FLOAT_EQ(layout.lines[0].width,
                  static_cast<float>(regular_->Width("a ") + bold_->Width("bold") + regular_->Width(" c")));
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
  const rt::RectF rect{-250, -100, 500, 200};
  const float w = static_cast<float>(regular_->Width("Hi"));
  const float h = static_cast<float>(regular_->Ascent() - regular_->Descent());
  struct Row {
    const char* name;
    TextAnchor align;
    float x, top;  // expected left of the run and top of the block
  };
  const Row rows[] = {
      {"upper left", TextAnchor::UpperLeft, -250, 100},
      {"middle centre", TextAnchor::MiddleCenter, -w / 2, h / 2},
      {"lower right", TextAnchor::LowerRight, 250 - w, -100 + h},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TextLayout layout = Lay("Hi", rect, row.align);
    ASSERT_EQ(layout.runs.size(), 1u);
    EXPECT_NEAR(layout.runs[0].box.x, row.x, 1e-3f);
    EXPECT_NEAR(layout.lines[0].baseline + static_cast<float>(regular_->Ascent()), row.top, 1e-3f);
  }
  EXPECT_EQ(Lay("Hi\nthere", rect).preferredSize.y, h + static_cast<float>(regular_->LineSkip()));
}

class TextTest : public test::UiFixture {};

TEST_F(TextTest, MeshHasOneQuadPerRunRasterisedAtTheShownSize) {
  rt::UiRect& rect = rt::UiBuilder::CreateRect(canvasObject(), "Label", {600, 200});
  rt::Text& text = rect.Owner().AddComponent<rt::Text>();
  text.fontSize = 40;
  text.SetText("Score <b>12</b>");
  rt::UiMesh mesh;
  text.BuildMesh(mesh, 0.5f);
  ASSERT_EQ(mesh.quads.size(), 2u);
  const auto& bold = *mesh.parts[mesh.quads[1].part].texture.text;
  EXPECT_EQ(bold.text, "12");
  EXPECT_EQ(bold.pixelSize, 20);
  EXPECT_EQ(bold.fontFile, rt::Font::Default()->BoldFile());
  EXPECT_FALSE(text.raycastTarget);  // labels do not catch taps unless asked to

  // The layout follows the rectangle.
  text.SetText("hello world");
  const float before = text.Layout().lines.size();
  const rt::FontFace* face = rt::FontFace::Get(rt::Font::Default()->RegularFile(), 40);
  rect.SetSizeDelta({static_cast<float>(std::max(face->Width("hello"), face->Width("world"))) + 1, 200});
  EXPECT_EQ(before, 1);
  EXPECT_EQ(text.Layout().lines.size(), 2u);
}

TEST(FontTest, AliasesOfOtherPlatformsResolveAndUnknownNamesFail) {
  test::LogCapture log;
  EXPECT_EQ(rt::Font::Load("Arial.ttf"), rt::Font::Default());
  EXPECT_EQ(rt::Font::Load("Comic"), nullptr);
  EXPECT_TRUE(log.TakeError("font \"Comic\": unknown"));
}

}  // namespace
