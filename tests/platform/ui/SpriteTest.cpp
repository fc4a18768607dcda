#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiFixture.h"

namespace {

namespace fs = std::filesystem;

// An asset directory of its own, with a 4 x 2 PNG whose top row is red and bottom row is blue,
// except a transparent lower-left pixel.
class SpriteTest : public test::WorldFixture {
 protected:
  SpriteTest() {
    dir_ = fs::temp_directory_path() / ("sprite_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "sprites");
    rt::Assets::SetDir(dir_.string());
    auto pixels = test::MakePixels(4, 2, [](int x, int y) {
      if (y == 1 && x == 0) return std::array<uint8_t, 4>{0, 0, 255, 0};
      return y == 0 ? std::array<uint8_t, 4>{255, 0, 0, 255} : std::array<uint8_t, 4>{0, 0, 255, 128};
    });
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 4, 2, 32, 16, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(s, (dir_ / "sprites/dot.png").c_str());
    SDL_FreeSurface(s);
  }
  ~SpriteTest() override { fs::remove_all(dir_); }
  void WriteSettings(const std::string& json) { std::ofstream(dir_ / "sprites/dot.sprite.json") << json; }

  fs::path dir_;
};

TEST_F(SpriteTest, LoadsPngWithItsSettingsAndReadsPixelsFromTheLowerLeft) {
  WriteSettings(R"({"readable": true, "border": [1, 0, 1, 0], "pixelsPerUnit": 50, "pivot": [0, 1]})");
  rt::SpritePtr sprite = rt::Sprites::Load("sprites/dot");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(rt::Sprites::Load("sprites/dot"), sprite);  // loaded once
  EXPECT_EQ(sprite->TextureRect(), (rt::RectF{0, 0, 4, 2}));
  EXPECT_EQ(sprite->Border(), glm::vec4(1, 0, 1, 0));
  EXPECT_EQ(sprite->Pivot(), glm::vec2(0, 1));
  EXPECT_EQ(sprite->NativeSize(), glm::vec2(8, 4));

  struct Row {
    int x, y;
    rt::Color color;
  };
  const Row rows[] = {{0, 0, {0, 0, 1, 0}},  // lower-left: the transparent pixel
                      {1, 0, {0, 0, 1, 128 / 255.0f}},
                      {3, 1, {1, 0, 0, 1}},     // upper-right
                      {9, 9, {1, 0, 0, 1}},     // clamped to the upper-right
                      {-1, -1, {0, 0, 1, 0}}};  // clamped to the lower-left
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x << "," << row.y);
    const rt::PixelRead p = sprite->GetPixel(row.x, row.y);
    ASSERT_TRUE(p);
    EXPECT_EQ(p.color, row.color);
  }
}

TEST_F(SpriteTest, ReadingAnUnreadableTextureFailsWithThePlatformError) {
  rt::SpritePtr sprite = rt::Sprites::Load("sprites/dot");  // no settings: not readable
  ASSERT_TRUE(sprite);
  const rt::PixelRead p = sprite->GetPixel(1, 1);
  EXPECT_FALSE(p);
  EXPECT_EQ(p.error, rt::PixelError::NotReadable);
  EXPECT_NE(p.message.find("is not readable"), std::string::npos) << p.message;
  EXPECT_NE(p.message.find("sprites/dot.png"), std::string::npos) << p.message;
}

TEST_F(SpriteTest, MissingFilesAndBadSettingsAreErrorsNamingTheFile) {
  EXPECT_EQ(rt::Sprites::Load("sprites/none"), nullptr);
  EXPECT_TRUE(log.TakeError("sprite \"sprites/none\": cannot read"));

  const std::pair<const char*, const char*> bad[] = {
      {R"({"readable": 1})", "\"readable\" must be true or false"},
      {R"({"border": [1, 2]})", "\"border\" must be an array of 4 numbers"},
      {R"({"pixelsPerUnit": 0})", "\"pixelsPerUnit\" must be a number above 0"},
      {R"({"readble": true})", "unknown field \"readble\""},
      {R"([1)", "not a JSON object"},
  };
  for (auto& [json, message] : bad) {
    SCOPED_TRACE(json);
    WriteSettings(json);
    EXPECT_EQ(rt::Sprites::Load("sprites/dot"), nullptr);
    EXPECT_TRUE(log.TakeError(message));
  }
}

TEST_F(SpriteTest, SpriteRectIsClampedToItsTextureAndUvRunsDown) {
  WriteSettings(R"({"rect": [2, 1, 10, 10]})");
  rt::SpritePtr sprite = rt::Sprites::Load("sprites/dot");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->TextureRect(), (rt::RectF{2, 1, 2, 1}));  // the upper-right quarter
  EXPECT_EQ(sprite->UvMin(), glm::vec2(0.5f, 0));
  EXPECT_EQ(sprite->UvMax(), glm::vec2(1, 0.5f));
}

// Installs a decoder for the scope of a test and gives the previous one back afterwards.
class DecoderScope {
 public:
  explicit DecoderScope(rt::Sprites::ImageDecoder decoder)
      : previous_(rt::Sprites::InstallDecoder(std::move(decoder))) {}
  ~DecoderScope() { rt::Sprites::InstallDecoder(std::move(previous_)); }
  DecoderScope(const DecoderScope&) = delete;
  DecoderScope& operator=(const DecoderScope&) = delete;

 private:
  rt::Sprites::ImageDecoder previous_;
};

TEST_F(SpriteTest, PicturesAreDecodedByTheInstalledDecoderAndFailWithoutOne) {
  {
    DecoderScope none({});
    std::string error;
    EXPECT_EQ(rt::Sprites::TryLoad("sprites/dot", dir_.string(), error), nullptr);
    EXPECT_NE(error.find("sprites/dot.png: no image decoder is installed"), std::string::npos) << error;
  }
  DecoderScope fake(
      [](const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error) {
        if (!file.ends_with("sprites/dot.png")) {
          error = "not the dot";
          return false;
        }
        width = 1, height = 1, rgba = {255, 0, 255, 255};
        return true;
      });
  std::string error;
  rt::SpritePtr sprite = rt::Sprites::TryLoad("sprites/dot", dir_.string(), error);
  ASSERT_TRUE(sprite) << error;
  EXPECT_EQ(sprite->TextureRect(), (rt::RectF{0, 0, 1, 1}));
  EXPECT_EQ(rt::Sprites::TryLoad("sprites/other", dir_.string(), error), nullptr);
  EXPECT_NE(error.find("sprites/other.png: not the dot"), std::string::npos) << error;
}

TEST_F(SpriteTest, PixelBufferOfTheWrongSizeIsPaddedNotOverrun) {
  rt::SpritePtr sprite = rt::Sprites::FromPixels("short", 2, 2, std::vector<uint8_t>(8, 255));
  EXPECT_TRUE(log.TakeError("texture \"short\": 8 bytes of pixels for 2 x 2 (needs 16)"));
  EXPECT_EQ(sprite->GetTexture()->Rgba().size(), 16u);
  EXPECT_EQ(sprite->GetPixel(1, 0).color, rt::Color::Clear());  // bottom row: padding
  EXPECT_EQ(sprite->GetPixel(0, 1).color, rt::Color::White());
}

}  // namespace
