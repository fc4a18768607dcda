#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/AudioFiles.h"
#include "support/WorldFixture.h"

namespace {

using namespace rt;

class AudioSourceTest : public test::WorldFixture {
 protected:
  AudioSourceTest() {
    Audio::Install(backend);
    std::string error;
    halfSecond = AudioClips::FromBytes("half", test::WavBytes(0.5, 8000, 1), error);
    source.SetClip(halfSecond);
  }

  std::shared_ptr<NullAudioBackend> backend = std::make_shared<NullAudioBackend>();
  AudioClipPtr halfSecond;
  SceneObject& object = scene().CreateRoot("speaker");
  AudioSource& source = object.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, NullBackendPlaysForTheClipLengthInRealTime) {
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  Step(0.49);
  EXPECT_TRUE(source.IsPlaying());
  Step(0.01);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotHoldASound) {
  world().SetTimeScale(0);
  source.Play();
  Step(0.5);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayingSourceStartsOverOnPlay) {
  source.Play();
  Step(0.4);
  source.Play();
  Step(0.4);
  EXPECT_TRUE(source.IsPlaying());  // 0.8 s after the first start, 0.4 s after the second
  Step(0.1);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopPauseAndUnPause) {
  source.Play();
  Step(0.2);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  Step(5);  // the position holds while paused
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  Step(0.29);
  EXPECT_TRUE(source.IsPlaying());
  Step(0.01);
  EXPECT_FALSE(source.IsPlaying());

  source.Play();
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  source.UnPause();  // a stopped source does not resume
  EXPECT_FALSE(source.IsPlaying());
  source.Pause();  // nor does pausing a stopped one make it paused
  EXPECT_FALSE(source.IsPaused());
}

TEST_F(AudioSourceTest, PlayAfterPauseStartsFromTheBeginning) {
  source.Play();
  Step(0.4);
  source.Pause();
  source.Play();
  EXPECT_FALSE(source.IsPaused());
  Step(0.4);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopingSourcePlaysUntilStopped) {
  source.SetLoop(true);
  source.Play();
  Step(3.0);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumeAreKeptAndReachTheBackend) {
  source.SetVolume(0.4f);
  source.Play();
  EXPECT_FLOAT_EQ(backend->Gain(0), 0.4f);
  source.SetMute(true);
  EXPECT_TRUE(source.Mute());
  EXPECT_FLOAT_EQ(backend->Gain(0), 0.0f);
  EXPECT_TRUE(source.IsPlaying());  // muted, not stopped
  source.SetVolume(0.7f);
  EXPECT_FLOAT_EQ(backend->Gain(0), 0.0f);
  source.SetMute(false);
  EXPECT_FLOAT_EQ(backend->Gain(0), 0.7f);

  struct Row {
    float in, stored;
  } rows[] = {{-1, 0}, {2, 1}, {0.25f, 0.25f}, {std::nanf(""), 0}};
  for (auto row : rows) {
    SCOPED_TRACE(row.in);
    source.SetVolume(row.in);
    EXPECT_FLOAT_EQ(source.Volume(), row.stored);
    EXPECT_FLOAT_EQ(backend->Gain(0), row.stored);
  }
}

TEST_F(AudioSourceTest, MuteSetBeforeTheFirstPlayApplies) {
  source.SetMute(true);
  source.Play();
  EXPECT_FLOAT_EQ(backend->Gain(0), 0.0f);
}

TEST_F(AudioSourceTest, RefusedPlaysWarnAndPlayNothing) {
  auto& silent = scene().CreateRoot("silent").AddComponent<AudioSource>();
  silent.Play();
  EXPECT_TRUE(log.TakeWarning("Play without a clip"));
  EXPECT_FALSE(silent.IsPlaying());

  object.SetActive(false);
  source.Play();
  EXPECT_TRUE(log.TakeWarning("cannot play \"half\" while inactive"));
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnActivateRestarts) {
  source.Play();
  object.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  object.SetActive(true);
  EXPECT_FALSE(source.IsPlaying());  // off by default

  source.playOnActivate = true;
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
  source.Play();
  source.SetClip(AudioClips::Load("sound/click"));
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  Step(0.06);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceFreesItsVoice) {
  source.Play();
  auto& other = scene().CreateRoot("other").AddComponent<AudioSource>();
  other.SetClip(halfSecond);
  other.Play();
  EXPECT_EQ(backend->OpenVoices(), 2);
  object.Destroy();
  Step(0.01);
  EXPECT_EQ(backend->OpenVoices(), 1);
  EXPECT_TRUE(other.IsPlaying());
}

TEST_F(AudioSourceTest, ReplacedBackendStrandsNoVoice) {
  source.Play();
  auto next = std::make_shared<NullAudioBackend>();
  Audio::Install(next);
  EXPECT_TRUE(source.IsPlaying());  // still on the backend it started on
  source.Play();
  EXPECT_EQ(backend->OpenVoices(), 0);
  EXPECT_EQ(next->OpenVoices(), 1);
  EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
