#pragma once
// The `illusions` program: opens the store, the display and the device services on the platform it
// is handed, loads a scene and runs the frame loop, optionally driven by the harness (a script, the
// built-in tour, a soak), until the app quits, the time or frame limit is reached, or the driver
// ends the run.
//
// - Its steps are named and run in order: Prepare, OpenPlatform, OpenStore, LoadScene, then Frame
//   until it returns false, then Finish. Run() does all of it; a host with its own frame callback
//   (a browser's) runs the steps and calls Frame() once per callback.
// - Headless runs use a manual clock advanced by a fixed 1/60 s per frame, so a scripted tour gives
//   the same frames, and the same screenshots, on every run.
// - The built-in tour (the harness's; a build without it refuses) runs when asked for: --tour, or a
//   headless run with nothing to do (no script, no --seconds or --frames); always on a fresh store.
// - Only a window run uses the user's store by default; a headless run keeps a fresh one in memory
//   unless --data-dir names one. A window run on a machine without a display says so in one line
//   (what to do) and exits 2.
// - Errors are one line on stderr, "illusions: ...", and a non-zero exit: 2 for what is wrong before
//   the run (options, files, scenes, scripts), 1 for a run that failed (an expectation, a
//   screenshot that could not be written).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace rt {

class Harness;
class ProgramPlatform;
class RunDriver;
struct DriverContext;

// --export: one illusion written as a looping animation, headless, on a store in memory; the loop's
// length is its drivers' common period unless --seconds gives one.
struct ExportOptions {
  std::string illusion;  // its id in the collection, or its object's name
  std::string file;      // .webp, .gif, or a folder for PNG frames
  int width = 540, height = 960;
  float speed = 1;
};

struct ProgramOptions {
  enum class Mode { Window, Headless };
  Mode mode = Mode::Window;
  std::optional<double> seconds;  // stop after this much time (real seconds; headless: frames of 1/60 s)
  std::optional<int64_t> frames;  // stop after this many frames
  std::string screenshot;         // written at the end of the run
  std::string script;             // scripted input
  std::string lang;               // "en", a code with a table in texts/ ("ru"), or empty (the system's)
  std::string dataDir;            // empty: the platform's data folder
  std::optional<uint64_t> seed;   // the global random generator's seed
  std::string scene;              // empty: "main"
  std::string adsProfile;         // the ad networks' profile (a file or a bare name); must exist when given
  bool testMode = false;
  bool showFps = false;               // the frame-rate label outside test mode too
  std::string assetDir;               // empty: the one beside the program (Assets.h)
  std::optional<double> soakSeconds;  // headless random input with checks every frame (harness)
  bool tour = false;                  // the built-in tour, headless, on a fresh store
  std::optional<std::pair<int, int>>
      window;               // the window's size in points; none: the last one, or fit the screen
  bool fullscreen = false;  // start in full screen (F11 toggles it)
  std::optional<ExportOptions> exportLoop;  // --export
};

// Installs the process's ad networks for `profile` (--ads; empty: the networks' defaults). False
// with `error` when the profile cannot be used.
using AdNetworksInstaller = std::function<bool(const std::string& profile,
                                               const std::filesystem::path& assetDir, std::string& error)>;

// What the program is made of besides its options: the platform it runs on (required), the harness
// (none in a store build: --script, --soak and the built-in tour are refused), the ad networks'
// installer (none: no network is installed, and the ad seam says so in one line).
// Makes the driver of an --export run, once the scene is loaded (the app's: it knows the illusions).
using ExportDriverMaker =
    std::function<std::unique_ptr<RunDriver>(const DriverContext& context, const ProgramOptions& options)>;

struct ProgramParts {
  ProgramPlatform* platform = nullptr;
  Harness* harness = nullptr;
  AdNetworksInstaller installAds;
  ExportDriverMaker makeExportDriver;  // none: --export is refused
};

class Program {
 public:
  Program(ProgramOptions options, ProgramParts parts);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Each step returns the exit code when the program ends there (after its error line), none when
  // it goes on to the next.
  std::optional<int> Prepare();       // the ad networks, the harness's files, language, seed, assets
  std::optional<int> OpenPlatform();  // the display (a window run without one ends here), device services
  std::optional<int> OpenStore();     // the store, where --data-dir or the platform says
  std::optional<int> LoadScene();     // the world, the scene files, the driver, the scene
  // One frame of the run; false once it is over.
  bool Frame();
  // Ends the run: the driver's verdict, --screenshot; returns the exit code.
  int Finish();

  // Every step in order, the frames paced for a window; returns the exit code.
  int Run();

 private:
  // The folder of the store and the window's kept size: --data-dir, else the platform's.
  std::filesystem::path DataDir() const;

  struct State;
  std::unique_ptr<State> state_;
};

// Program(options, parts).Run().
int RunProgram(const ProgramOptions& options, ProgramParts parts);

}  // namespace rt
