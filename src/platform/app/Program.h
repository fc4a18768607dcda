#pragma once
// The `illusions` program: opens the display (a window, or headless), the store and audio, loads a
// scene and runs the frame loop, optionally driven by a script (Script.h), until the app quits, the
// time or frame limit is reached, or the script ends.
//
// - Headless runs use a manual clock advanced by a fixed 1/60 s per frame, so a scripted tour gives
//   the same frames, and the same screenshots, on every run.
// - The built-in tour runs when asked for (--tour, or a headless run with nothing to do: no script,
//   no --seconds or --frames): assets/tours/SCENE.txt (a script whose screenshots go to a tour
//   folder), or a short look at the scene when the scene has no tour, always on a fresh store.
// - Only a window run uses the user's store by default; a headless run keeps a fresh one in memory
//   unless --data-dir names one. A window run on a machine without a display says so in one line
//   (what to do) and exits 2.
// - Errors are one line on stderr, "illusions: ...", and a non-zero exit: 2 for what is wrong before
//   the run (options, files, scenes, scripts), 1 for a run that failed (an expectation, a
//   screenshot that could not be written).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace rt {

struct ProgramOptions {
  enum class Mode { Window, Headless };
  Mode mode = Mode::Window;
  std::optional<double> seconds;  // stop after this much time (real seconds; headless: frames of 1/60 s)
  std::optional<int64_t> frames;  // stop after this many frames
  std::string screenshot;         // written at the end of the run
  std::string script;             // scripted input
  std::string lang;               // "ru", "en" or empty (the system's)
  std::string dataDir;            // empty: DefaultDataDirectory()
  std::optional<uint64_t> seed;   // the global random generator's seed
  std::string scene;              // empty: "main"
  std::string adsProfile;         // must exist when given
  bool testMode = false;
  bool showFps = false;               // the frame-rate label outside test mode too
  std::string assetDir;               // empty: the one beside the program (Assets.h)
  std::optional<double> soakSeconds;  // headless random input with checks every frame (Soak.h)
  bool tour = false;                  // the built-in tour, headless, on a fresh store
  std::optional<std::pair<int, int>>
      window;               // the window's size in points; none: the last one, or fit the screen
  bool fullscreen = false;  // start in full screen (F11 toggles it)
};

// Runs the program to its end; returns the process exit code. Prints its own error lines.
int RunProgram(const ProgramOptions& options);

}  // namespace rt
