#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneFilesFixture.h"
#include "support/AudioFiles.h"

namespace {

using namespace rt;

class AudioSourceSceneTest : public scenetest::SceneFilesFixture {
 protected:
  void WriteClip(const std::string& relative, double seconds) {
    const std::vector<uint8_t> wav = test::WavBytes(seconds, 8000, 1);
    Write(relative, std::string(wav.begin(), wav.end()));
  }
};

TEST_F(AudioSourceSceneTest, AuthoredFieldsGoThroughTheSettersAndIntoCopies) {
  WriteClip("sound/hum.wav", 0.75);
  Write("scenes/s.json", R"({"objects": [{"name": "Speaker", "components": [
      {"type": "AudioSource", "clip": "sound/hum", "volume": 2, "mute": true, "loop": true}]}]})");
  ASSERT_TRUE(Load("s")) << Errors();
  auto* source = Get<AudioSource>("Speaker");
  ASSERT_TRUE(source && source->Clip());
  EXPECT_EQ(source->Clip()->Name(), "sound/hum");
  EXPECT_NEAR(source->Clip()->LengthSeconds(), 0.75, 1e-6);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);  // clamped
  EXPECT_TRUE(source->Mute());
  EXPECT_TRUE(source->Loop());
  EXPECT_FALSE(source->playOnActivate);

  SceneObject& copy = world().Instantiate(*Object("Speaker"), nullptr);
  auto* copied = copy.GetComponent<AudioSource>();
  EXPECT_EQ(copied->Clip(), source->Clip());
  EXPECT_TRUE(copied->Mute());
  EXPECT_TRUE(copied->Loop());
}

TEST_F(AudioSourceSceneTest, PlayOnActivateStartsAnAuthoredSource) {
  WriteClip("sound/hum.wav", 0.5);
  Write("scenes/s.json", R"({"objects": [{"name": "Speaker", "components": [
      {"type": "AudioSource", "clip": "sound/hum", "playOnActivate": true}]}]})");
  ASSERT_TRUE(Load("s")) << Errors();
  EXPECT_TRUE(Get<AudioSource>("Speaker")->IsPlaying());
  Step(0.5);
  EXPECT_FALSE(Get<AudioSource>("Speaker")->IsPlaying());
}

TEST_F(AudioSourceSceneTest, BadClipFieldsFailTheLoadNamingThePlace) {
  Write("sound/noise.wav", "not a wave file");
  struct Row {
    const char* name;
    const char* clip;
    const char* error;
  } rows[] = {
      {"missing", R"("sound/nope")", "/X:AudioSource/clip: no clip \"sound/nope\""},
      {"not audio", R"("sound/noise")", "/X:AudioSource/clip: clip file"},
      {"a number", "3", "/X:AudioSource/clip: expected a sound clip's asset path (a string) or null"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Write("scenes/bad.json",
          std::string(R"({"objects": [{"name": "X", "components": [{"type": "AudioSource", "clip": )") +
              row.clip + "}]}]}");
    EXPECT_FALSE(Load("bad"));
    bool found = false;
    for (auto& l : log.Lines())
      found = found || (l.level == LogLevel::Error && l.text.find(row.error) != std::string::npos);
    EXPECT_TRUE(found) << Errors();
    log.Clear();
  }
}

}  // namespace
