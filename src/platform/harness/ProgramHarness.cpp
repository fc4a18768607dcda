/*
 * Turns the program's options into the driver of a run: a script, the tour (a script too) or a
 * soak of random input. Prepare or PrepareTour comes first and leaves the script or the soak's
 * settings in members; Start then hands them to one driver. Both drivers own a ProgramHost,
 * through which input reaches the app, and let it release held keys before they act. Finish boils
 * the run down to an exit code, 0 or 1.
 */
#include "platform/harness/ProgramHarness.h"

#include <fmt/format.h>

#include <random>
#include <vector>

#include "platform/app/RunLog.h"
#include "platform/app/RunLoop.h"
#include "platform/app/ScreenshotWriter.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Random.h"
#include "platform/harness/ProgramHost.h"
#include "platform/harness/ScriptRunner.h"
#include "platform/harness/Soak.h"
#include "platform/harness/Tour.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// A script, one step before each frame.
class ScriptDriver final : public RunDriver {
 public:
  ScriptDriver(const DriverContext& context, Script script, bool endsWithScript, fs::path tourFolder)
      : world_(context.world),
        screenshots_(context.display, context.log, tourFolder),
        host_(context.world, context.log, screenshots_),
        runner_(std::move(script), host_),
        endsWithScript_(endsWithScript),
        tour_(!tourFolder.empty()) {}

  bool BeforeFrame() override {
    // Must come before the script's step: the other way round, a Back pressed by this step would
    // be released again before the frame ran.
    host_.BeforeFrame();
    const auto status = runner_.BeforeFrame(world_.Time().realTime);
    // A failed script stops the run at once. A finished one stops it only if no frame or time
    // limit was given; otherwise frames go on until that limit.
    return status == ScriptRunner::Status::Running ||
           (status == ScriptRunner::Status::Done && !endsWithScript_);
  }
  bool AfterFrame() override { return true; }
  int Finish(const std::string& endedBy) override {
    // Told before the status is read, so that whatever the runner makes of being cut short counts
    // in the exit code.
    if (!endedBy.empty()) runner_.EndedEarly(endedBy);
    if (runner_.GetStatus() != ScriptRunner::Status::Failed) return 0;
    fmt::print(stderr, "illusions: {}\n", OneLine(runner_.Failure()));
    return 1;
  }
  void Report() override {
    if (!tour_) return;
    std::vector<fs::path> shots;
    // The same mapping ProgramHost::Screenshot writes through, so the printed paths are those of
    // the files.
    for (auto& shot : runner_.Screenshots()) shots.push_back(screenshots_.ForScript(shot));
    Tour::PrintScreenshots(shots);
  }

 private:
  World& world_;
  // Members are built in the order declared here, whatever the constructor's list says: host_
  // takes screenshots_ and runner_ takes host_, so each must stay below what it uses.
  ScreenshotWriter screenshots_;
  ProgramHost host_;
  ScriptRunner runner_;
  bool endsWithScript_;
  bool tour_;
};

// Random input with the checks after every frame; Back on a screen that quits starts the scene
// again on the same store.
class SoakRun final : public RunDriver {
 public:
  SoakRun(const DriverContext& context, double seconds, std::uint64_t seed, std::string adsProfile)
      : world_(context.world),
        scene_(context.scene),
        screenshots_(context.display, context.log),
        host_(context.world, context.log, screenshots_),
        soak_(context.world, host_, seed, HeadlessFramesFor(seconds),
              [&log = context.log, seen = std::size_t{0}]() mutable {
                // `seen` lives on between calls, so an error line is handed over once: after 3
                // lines, two new ones are returned and the count becomes 5.
                std::vector<std::string> lines = log.ErrorLinesFrom(seen);
                seen += lines.size();
                return lines;
              }),
        seconds_(seconds),
        seed_(seed),
        adsProfile_(std::move(adsProfile)) {}

  bool BeforeFrame() override {
    host_.BeforeFrame();
    soak_.BeforeFrame();
    return true;
  }
  bool AfterFrame() override {
    // Checked ahead of a quit request, so a frame that both fails and quits is reported as a
    // failure and the scene is not loaded again.
    if (auto failed = soak_.AfterFrame()) {
      failure_ = std::move(*failed);
      return false;
    }
    if (world_.QuitRequested()) {
      // The request is withdrawn so that the soak can go on in the reloaded scene, and soak_ is
      // told of the restart last.
      world_.CancelQuit();
      world_.LoadScene(scene_);
      soak_.Restarted();
    }
    return !soak_.Done();
  }
  // The reason the run ended is ignored: only a recorded failure gives 1.
  int Finish(const std::string&) override {
    if (failure_.empty()) {
      fmt::print("illusions: soak: {}; every check held (seed {})\n", soak_.Summary(), seed_);
      return 0;
    }
    // Names the seconds, the seed and any ads profile, which together repeat the run; a new
    // setting that changes a soak belongs in this line too.
    fmt::print(stderr, "illusions: soak: frame {}: {} (replay: --soak {} --seed {}{})\n", soak_.Frame(),
               OneLine(failure_), seconds_, seed_, adsProfile_.empty() ? "" : " --ads " + adsProfile_);
    return 1;
  }

 private:
  World& world_;
  std::string scene_;
  ScreenshotWriter screenshots_;
  ProgramHost host_;
  SoakDriver soak_;
  double seconds_;
  std::uint64_t seed_;
  std::string adsProfile_;  // named in the replay line
  std::string failure_;
};

}  // namespace

bool ProgramHarness::Prepare(const ProgramOptions& options, std::string& error) {
  if (!options.script.empty()) {
    script_ = Script::Load(options.script, error);
    if (!script_) return false;
  }
  endsWithScript_ = !options.frames && !options.seconds;
  soakSeconds_ = options.soakSeconds;
  if (soakSeconds_) {
    // A soak without --seed picks one, and names it when a check fails.
    soakSeed_ = options.seed.value_or(std::random_device{}());
    soakAdsProfile_ = options.adsProfile;
    // The picked seed goes to the app's own random numbers as well, so that the one seed in the
    // replay line covers both.
    if (!options.seed) Random::Seed(soakSeed_);
  }
  return true;
}

bool ProgramHarness::PrepareTour(const fs::path& assetDir, const std::string& scene, std::string& error) {
  script_ = Tour::For(assetDir, scene, error);
  if (!script_) return false;
  // Made only once the tour's script is there, so a scene without one leaves no folder behind.
  auto folder = Tour::MakeScreenshotFolder(error);
  if (!folder) return false;
  tourFolder_ = *folder;
  return true;
}

// A soak wins over a script when both were prepared, and with neither the result is nullptr. The
// script is moved into its driver, so prepare again before a second call.
std::unique_ptr<RunDriver> ProgramHarness::Start(const DriverContext& context) {
  if (soakSeconds_) return std::make_unique<SoakRun>(context, *soakSeconds_, soakSeed_, soakAdsProfile_);
  if (script_)
    return std::make_unique<ScriptDriver>(context, std::move(*script_), endsWithScript_, tourFolder_);
  return nullptr;
}

}  // namespace rt
