#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "support/WorldFixture.h"

namespace {

// Faces whose measures follow from their size, so a test can tell them apart.
class FakeFace final : public rt::FontFace {
 public:
  explicit FakeFace(int size)
      : FontFace(size,
                 {.ascent = size, .descent = -size / 4, .height = size + size / 4, .lineSkip = 2 * size}) {}
  int Width(std::string_view utf8) const override { return static_cast<int>(utf8.size()) * Size() / 2; }
};

class FakeEngine final : public rt::FontEngine {
 public:
  std::unique_ptr<rt::FontFace> Open(const std::string& file, int size, std::string& error) override {
    ++opened;
    if (file == "fake-missing.ttf") {
      error = "no such file";
      return nullptr;
    }
    return std::make_unique<FakeFace>(size);
  }
  int opened = 0;
};

// The face cache is process-wide and never reset, so each case names files no other test opens.
class FontEngineTest : public test::WorldFixture {
 protected:
  FontEngineTest() : previous_(rt::Fonts::InstallEngine(engine_)) {}
  ~FontEngineTest() override { rt::Fonts::InstallEngine(previous_); }

  std::shared_ptr<FakeEngine> engine_ = std::make_shared<FakeEngine>();
  std::shared_ptr<rt::FontEngine> previous_;
};

TEST_F(FontEngineTest, FacesComeFromTheInstalledEngineOnceEach) {
  const rt::FontFace* face = rt::FontFace::Get("fake-regular.ttf", 20);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->Size(), 20);
  EXPECT_EQ(face->Ascent(), 20);
  EXPECT_EQ(face->Descent(), -5);
  EXPECT_EQ(face->Height(), 25);
  EXPECT_EQ(face->LineSkip(), 40);
  EXPECT_EQ(face->Width("abcd"), 40);
  EXPECT_EQ(rt::FontFace::Get("fake-regular.ttf", 20), face);
  EXPECT_NE(rt::FontFace::Get("fake-regular.ttf", 30), face);  // another size is another face
  EXPECT_EQ(engine_->opened, 2);
}

// Texts ask for their faces every frame: a missing one is one line, once.
TEST_F(FontEngineTest, AFaceThatCannotOpenIsOneErrorLineNamingItOnce) {
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(rt::FontFace::Get("fake-missing.ttf", 20), nullptr);
  EXPECT_TRUE(log.TakeError("font file fake-missing.ttf at size 20: no such file"));
  EXPECT_EQ(engine_->opened, 1);
  rt::Fonts::InstallEngine(nullptr);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(rt::FontFace::Get("fake-unopened.ttf", 20), nullptr);
  EXPECT_TRUE(log.TakeError("font file fake-unopened.ttf at size 20: no font engine is installed"));
  EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
}

TEST_F(FontEngineTest, AnUnknownFontIsOneErrorLineOnce) {
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(rt::Font::Load("Comic Sans"), nullptr);
  EXPECT_TRUE(log.TakeError("font \"Comic Sans\": unknown"));
  EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
}

}  // namespace
