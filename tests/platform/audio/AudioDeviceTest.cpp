#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/WorldFixture.h"

namespace {

using namespace rt;

class AudioDeviceTest : public test::WorldFixture {};

TEST_F(AudioDeviceTest, TheOpenedDeviceIsInstalled) {
  auto device = std::make_shared<NullAudioBackend>();
  EXPECT_TRUE(Audio::OpenDeviceOrSilent([&](std::string&) { return device; }));
  EXPECT_EQ(Audio::Backend(), device);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioDeviceTest, ADeviceThatCannotOpenLeavesTheProgramSilentAndSaysWhyOnce) {
  auto earlier = std::make_shared<NullAudioBackend>();
  Audio::Install(earlier);
  EXPECT_FALSE(Audio::OpenDeviceOrSilent([](std::string& error) {
    error = "no sound card";
    return std::shared_ptr<AudioBackend>();
  }));
  EXPECT_TRUE(log.Take(LogLevel::Info, "audio: no audio device (no sound card); running silent"));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Audio::Backend()->Name(), "null");
  EXPECT_NE(Audio::Backend(), earlier);  // a fresh null backend, not whatever was installed before
}

}  // namespace
