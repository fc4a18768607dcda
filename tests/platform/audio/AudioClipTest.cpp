#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "support/AudioFiles.h"
#include "support/WorldFixture.h"

namespace {

using namespace rt;

class AudioClipTest : public test::WorldFixture {};

TEST_F(AudioClipTest, PackagedClipLoadsWithItsLengthAndIsShared) {
  AudioClipPtr click = AudioClips::Load("sound/click");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->Name(), "sound/click");
  EXPECT_EQ(click->GetFormat(), AudioClip::Format::Wav);
  EXPECT_NEAR(click->LengthSeconds(), 0.06, 1e-3);
  EXPECT_EQ(AudioClips::Load("sound/click"), click);
}

TEST_F(AudioClipTest, MissingClipLogsOneErrorAndGivesNone) {
  EXPECT_EQ(AudioClips::Load("sound/nope"), nullptr);
  EXPECT_TRUE(log.TakeError("no clip \"sound/nope\""));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AudioClipTest, LengthComesFromTheFile) {
  struct Row {
    const char* name;
    std::vector<uint8_t> bytes;
    double seconds;
  } rows[] = {
      {"mono 16-bit", test::WavBytes(0.25, 22050, 1), 0.25},
      {"stereo 16-bit", test::WavBytes(1.5, 44100, 2), 1.5},
      {"chunk before data", test::WavBytes(0.5, 8000, 1, /*listChunk=*/true), 0.5},
      {"ogg vorbis", test::OggVorbisBytes(48000, 48000 * 3 / 2), 1.5},
  };
  for (auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    AudioClipPtr clip = AudioClips::FromBytes(row.name, row.bytes, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->LengthSeconds(), row.seconds, 1e-4);
  }
}

TEST_F(AudioClipTest, MalformedFilesAreRefusedWithTheReason) {
  std::vector<uint8_t> dataFirst = test::WavBytes(0.1, 8000, 1);
  std::memcpy(dataFirst.data() + 12, "junk", 4);  // the format chunk no longer counts
  std::vector<uint8_t> opus = test::OggVorbisBytes(48000, 480);
  std::memcpy(opus.data() + 28 + 1, "opusxx", 6);
  struct Row {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;
  } rows[] = {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
      {"no format chunk", dataFirst, "before a valid format chunk"},
      {"header only", std::vector<uint8_t>(dataFirst.begin(), dataFirst.begin() + 12), "without a format"},
      {"not vorbis", opus, "not Vorbis"},
  };
  for (auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    EXPECT_EQ(AudioClips::FromBytes(row.name, row.bytes, error), nullptr);
    EXPECT_NE(error.find(row.error), std::string::npos) << error;
  }
}

TEST_F(AudioClipTest, UnreadableFileInTheAssetsIsAnErrorNamingIt) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path / "sound");
  std::ofstream(dir.path / "sound" / "bad.wav") << "not audio at all";
  Assets::SetDir(dir.path);
  EXPECT_EQ(AudioClips::Load("sound/bad"), nullptr);
  EXPECT_TRUE(log.TakeError("bad.wav is unreadable: not a RIFF/WAVE file"));
}

TEST_F(AudioClipTest, OggIsFoundWhenThereIsNoWav) {
  test::TempDir dir;
  test::WriteFile(dir.path / "sound" / "loop.ogg", test::OggVorbisBytes(44100, 44100 * 2));
  Assets::SetDir(dir.path);
  AudioClipPtr clip = AudioClips::Load("sound/loop");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->GetFormat(), AudioClip::Format::Ogg);
  EXPECT_NEAR(clip->LengthSeconds(), 2.0, 1e-6);
}

}  // namespace
