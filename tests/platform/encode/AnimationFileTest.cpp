#include "platform/encode/AnimationFile.h"

#include <SDL_image.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <webp/demux.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "support/AudioFiles.h"

namespace {

namespace fs = std::filesystem;

// Three frames of 64 x 32: on the left a ramp of greys that shifts a frame, on the right a colour
// gradient that changes in the second frame only; more greys and colours than a GIF palette holds.
rt::Animation Fixture() {
  rt::Animation a;
  a.width = 64;
  a.height = 32;
  a.frameSeconds = 0.05;
  for (int k = 0; k < 3; ++k) {
    std::vector<std::uint32_t> frame;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        if (x < 32) {
          const std::uint32_t level = static_cast<std::uint32_t>(y * 2 + x * 4 % 64 + k * 60) % 256;
          frame.push_back(level * 0x010101u);
        } else {
          frame.push_back(static_cast<std::uint32_t>(x * 4) << 16 | static_cast<std::uint32_t>(y * 8) << 8 |
                          static_cast<std::uint32_t>(std::min(k, 1) * 80));
        }
      }
    a.frames.push_back(std::move(frame));
  }
  return a;
}

std::vector<std::uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool OnlyFileIn(const fs::path& folder, const fs::path& file) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path() != file) return false;
  return true;
}

class AnimationFileTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  rt::Animation animation = Fixture();
  std::string error;
};

TEST_F(AnimationFileTest, AWebPHoldsEveryFrameExactlyWithItsTime) {
  const fs::path file = dir.path / "loop.webp";
  ASSERT_TRUE(rt::WriteAnimation(file, animation, error)) << error;
  const std::vector<std::uint8_t> bytes = Bytes(file);
  WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoderOptions options;
  ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  ASSERT_NE(decoder, nullptr);
  WebPAnimInfo info;
  ASSERT_TRUE(WebPAnimDecoderGetInfo(decoder, &info));
  EXPECT_EQ(info.frame_count, 3u);
  EXPECT_EQ(info.loop_count, 0u);  // forever
  for (int k = 0; k < 3; ++k) {
    std::uint8_t* rgba = nullptr;
    int timestamp = 0;
    ASSERT_TRUE(WebPAnimDecoderGetNext(decoder, &rgba, &timestamp));
    EXPECT_EQ(timestamp, (k + 1) * 50);
    int wrong = 0;
    for (std::size_t p = 0; p < animation.frames[k].size(); ++p) {
      const std::uint32_t want = animation.frames[k][p];
      wrong += rgba[p * 4] != (want >> 16 & 255) || rgba[p * 4 + 1] != (want >> 8 & 255) ||
               rgba[p * 4 + 2] != (want & 255);
    }
    EXPECT_EQ(wrong, 0) << "frame " << k;
  }
  WebPAnimDecoderDelete(decoder);
}

TEST_F(AnimationFileTest, AGifKeepsEveryGreyAndItsDelays) {
  const fs::path file = dir.path / "loop.gif";
  ASSERT_TRUE(rt::WriteAnimation(file, animation, error)) << error;
  int gifError = 0;
  GifFileType* gif = DGifOpenFileName(file.c_str(), &gifError);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  ASSERT_EQ(gif->ImageCount, 3);
  EXPECT_EQ(gif->SWidth, 64);
  const ColorMapObject* map = gif->SColorMap;
  ASSERT_NE(map, nullptr);
  std::vector<GifByteType> shown(64 * 32, 0);  // each frame drawn over the one before
  for (int k = 0; k < 3; ++k) {
    GraphicsControlBlock control;
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, k, &control), GIF_OK);
    EXPECT_EQ(control.DelayTime, 5) << "hundredths of a second";
    const SavedImage& image = gif->SavedImages[k];
    const GifImageDesc& at = image.ImageDesc;
    for (int y = 0; y < at.Height; ++y)
      for (int x = 0; x < at.Width; ++x)
        shown[static_cast<std::size_t>((at.Top + y) * 64 + at.Left + x)] = image.RasterBits[y * at.Width + x];
    if (k == 2) {
      EXPECT_LE(at.Width, 32) << "only the greys changed, on the left";
    }
    int greysLost = 0;
    for (int p = 0; p < 64 * 32; ++p) {
      const std::uint32_t want = animation.frames[k][p];
      if (want != (want & 255) * 0x010101u) continue;  // a colour: approximated
      const GifColorType got = map->Colors[shown[static_cast<std::size_t>(p)]];
      greysLost += got.Red != (want & 255) || got.Green != (want & 255) || got.Blue != (want & 255);
    }
    EXPECT_EQ(greysLost, 0) << "frame " << k;
  }
  DGifCloseFile(gif, &gifError);
}

TEST_F(AnimationFileTest, AFolderGetsOnePngAFrame) {
  const fs::path folder = dir.path / "frames/";
  ASSERT_TRUE(rt::WriteAnimation(folder, animation, error)) << error;
  for (int k = 0; k < 3; ++k) {
    SDL_Surface* png = IMG_Load((folder / ("frame-000" + std::to_string(k) + ".png")).c_str());
    ASSERT_NE(png, nullptr) << k;
    EXPECT_EQ(png->w, 64);
    SDL_FreeSurface(png);
  }
  EXPECT_FALSE(fs::exists(folder / "frame-0003.png"));
}

TEST_F(AnimationFileTest, WhatCannotBeWrittenIsOneLineAndLeavesNothingHalfWritten) {
  struct Row {
    fs::path file;
    const char* says;
  };
  const Row rows[] = {
      {dir.path / "loop.mp4", "the format is named by the extension"},
      {dir.path / "missing" / "loop.gif", "cannot be written"},
      {dir.path / "missing" / "loop.webp", "cannot be written"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file.string());
    error.clear();
    EXPECT_FALSE(rt::WriteAnimation(r.file, animation, error));
    EXPECT_NE(error.find(r.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  EXPECT_FALSE(rt::WriteAnimation(dir.path / "none.webp", rt::Animation{}, error));
}

TEST_F(AnimationFileTest, AFullDiskKeepsTheEarlierFileWhole) {
  // A file size limit stands in for a full disk: the write fails part way.
  for (const char* name : {"loop.webp", "loop.gif"}) {
    SCOPED_TRACE(name);
    const fs::path file = dir.path / name;
    std::ofstream(file) << "earlier";
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    error.clear();
    const bool written = rt::WriteAnimation(file, animation, error);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    const std::vector<std::uint8_t> bytes = Bytes(file);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "earlier");
    EXPECT_TRUE(OnlyFileIn(dir.path, file)) << "a temporary file was left";
    fs::remove(file);
  }
}

}  // namespace
