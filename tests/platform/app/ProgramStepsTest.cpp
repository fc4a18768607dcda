// The program's steps run on a platform that is not the desktop's, one frame per call, as a host
// with its own frame callback runs them; a harness drives them between frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Program.h"
#include "platform/app/ProgramPlatform.h"
#include "platform/app/RunDriver.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/device/SystemLanguage.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"
#include "support/LogCapture.h"

namespace {

// A platform of its own: a headless target even for a window, a store in memory, its language.
struct FakePlatform final : rt::ProgramPlatform {
  std::unique_ptr<rt::Display> OpenDisplay(const rt::DisplayRequest& request, std::string& error) override {
    windowsAsked += request.window;
    if (request.window) {
      error = "no window in this host";
      return nullptr;
    }
    return rt::SdlDisplay::Open(
        {.mode = rt::DisplayOptions::Mode::Headless, .width = request.width, .height = request.height},
        error);
  }
  std::filesystem::path DefaultDataDir() override { return "fake-data"; }
  std::unique_ptr<rt::KeyValueStore> OpenStore(const std::filesystem::path& dir, bool& persistent) override {
    storesOpened.push_back(dir.string());
    persistent = true;
    return std::make_unique<rt::MemoryStore>();
  }
  void StartDeviceServices() override { ++servicesStarted; }
  std::string SystemLanguage() override { return "ru"; }

  int windowsAsked = 0;
  int servicesStarted = 0;
  std::vector<std::string> storesOpened;
};

// Counts the frames it sees and ends the run after `ends` of them.
struct CountingHarness final : rt::Harness {
  struct Driver final : rt::RunDriver {
    explicit Driver(CountingHarness& harness) : h(harness) {}
    bool BeforeFrame() override { return true; }
    bool AfterFrame() override { return ++h.framesSeen < h.ends; }
    int Finish(const std::string& endedBy) override {
      h.endedBy = endedBy;
      return 0;
    }
    CountingHarness& h;
  };
  bool Prepare(const rt::ProgramOptions&, std::string&) override { return true; }
  bool PrepareTour(const std::filesystem::path&, const std::string&, std::string&) override { return true; }
  std::unique_ptr<rt::RunDriver> Start(const rt::DriverContext& context) override {
    scene = context.scene;
    return std::make_unique<Driver>(*this);
  }

  int ends = 3;
  int framesSeen = 0;
  std::string scene;
  std::string endedBy = "(not finished)";
};

class ProgramStepsTest : public ::testing::Test {
 protected:
  ProgramStepsTest() { rt::ProcessStatics::ResetAll(); }
  ~ProgramStepsTest() override { rt::ProcessStatics::ResetAll(); }

  rt::ProgramOptions DemoOptions() {
    rt::ProgramOptions options;
    options.assetDir = DEMO_ASSETS;
    options.scene = "demo";
    return options;
  }
  // Runs the steps up to the frames; false (after a test failure) when one ended the program.
  bool Start(rt::Program& program) {
    for (auto step : {&rt::Program::Prepare, &rt::Program::OpenPlatform, &rt::Program::OpenStore,
                      &rt::Program::LoadScene})
      if (auto exitCode = (program.*step)()) {
        ADD_FAILURE() << "a step ended the program with " << *exitCode;
        return false;
      }
    return true;
  }

  test::LogCapture log;
  FakePlatform platform;
};

TEST_F(ProgramStepsTest, OneFramePerCallUntilTheLimitOnTheHandedPlatform) {
  rt::ProgramOptions options = DemoOptions();
  options.mode = rt::ProgramOptions::Mode::Headless;
  options.frames = 5;
  options.dataDir = "given-data";
  rt::Program program(options, {.platform = &platform});
  ASSERT_TRUE(Start(program));
  int frames = 1;
  while (program.Frame()) ++frames;
  EXPECT_EQ(frames, 5);
  EXPECT_FALSE(program.Frame()) << "an ended run stays ended";
  EXPECT_EQ(program.Finish(), 0);

  EXPECT_EQ(platform.windowsAsked, 0);
  EXPECT_EQ(platform.servicesStarted, 0) << "a headless run keeps the recording services";
  EXPECT_EQ(platform.storesOpened, std::vector<std::string>{"given-data"});
  EXPECT_EQ(rt::Device::LanguageCode(), "ru") << "the platform's language, with no --lang";
}

// A window run, asked for, on a platform that has no window: the program says what to do and ends
// before it opens a store.
TEST_F(ProgramStepsTest, AWindowRunWithoutAWindowEndsBeforeTheStore) {
  rt::ProgramOptions options = DemoOptions();
  options.frames = 5;
  rt::Program program(options, {.platform = &platform});
  ASSERT_FALSE(program.Prepare());
  EXPECT_EQ(program.OpenPlatform(), 2);
  EXPECT_EQ(platform.windowsAsked, 1);
  EXPECT_TRUE(platform.storesOpened.empty());
}

TEST_F(ProgramStepsTest, TheHarnessDrivesTheFramesAndHearsWhatEndedTheRun) {
  CountingHarness harness;
  rt::ProgramOptions options = DemoOptions();
  options.mode = rt::ProgramOptions::Mode::Headless;
  options.script = "unused.txt";  // something to do: no built-in tour
  {
    rt::Program program(options, {.platform = &platform, .harness = &harness});
    ASSERT_TRUE(Start(program));
    while (program.Frame()) {
    }
    EXPECT_EQ(program.Finish(), 0);
  }
  EXPECT_EQ(harness.scene, "demo");
  EXPECT_EQ(harness.framesSeen, 3);
  EXPECT_EQ(harness.endedBy, "") << "the driver ended it";

  CountingHarness limited;
  limited.ends = 100;
  options.frames = 2;
  rt::Program second(options, {.platform = &platform, .harness = &limited});
  ASSERT_TRUE(Start(second));
  while (second.Frame()) {
  }
  EXPECT_EQ(second.Finish(), 0);
  EXPECT_EQ(limited.framesSeen, 2);
  EXPECT_EQ(limited.endedBy, "the frame limit was reached");
}

}  // namespace
