#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "support/WorldFixture.h"

namespace {

using namespace rt;

// SDL's audio driver for the duration of a test ("dummy" consumes samples in real time without a
// sound card); the previous setting comes back afterwards.
class AudioDriverScope {
 public:
  explicit AudioDriverScope(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriverScope() {
    if (previous_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
  }

 private:
  std::string previous_;
};

class MixerAudioBackendTest : public test::WorldFixture {};

TEST_F(MixerAudioBackendTest, NoDeviceCarriesOnSilentAndSaysSoOnce) {
  AudioDriverScope driver("no-such-driver");
  EXPECT_FALSE(Audio::OpenDeviceOrSilent(OpenMixerBackend));
  EXPECT_TRUE(log.Take(LogLevel::Info, "no audio device"));
  EXPECT_EQ(log.Lines().size(), 0u);
  EXPECT_EQ(Audio::Backend()->Name(), "null");

  auto& source = scene().CreateRoot("speaker").AddComponent<AudioSource>();
  source.SetClip(AudioClips::Load("sound/click"));
  source.Play();
  EXPECT_TRUE(source.IsPlaying());  // silent, but timed as the clip
}

TEST_F(MixerAudioBackendTest, PlaysPausesAndStopsOnAMixerChannel) {
  AudioDriverScope driver("dummy");
  std::string error;
  std::shared_ptr<AudioBackend> mixer = OpenMixerBackend(error);
  ASSERT_TRUE(mixer) << error;
  Audio::Install(mixer);

  auto& a = scene().CreateRoot("a").AddComponent<AudioSource>();
  auto& b = scene().CreateRoot("b").AddComponent<AudioSource>();
  a.SetClip(AudioClips::Load("sound/popupOpen"));
  b.SetClip(AudioClips::Load("sound/click"));
  a.SetLoop(true);
  a.Play();
  b.Play();
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());  // one channel each: the second does not cut the first

  a.Pause();
  EXPECT_TRUE(a.IsPaused());
  EXPECT_FALSE(a.IsPlaying());
  a.UnPause();
  EXPECT_TRUE(a.IsPlaying());

  // The 60 ms click ends on its own while the looping source keeps going.
  for (int i = 0; i < 100 && b.IsPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(b.IsPlaying());
  EXPECT_TRUE(a.IsPlaying());
  a.Stop();
  EXPECT_FALSE(a.IsPlaying());
}

}  // namespace
