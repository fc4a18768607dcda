#pragma once
// The browser page as the program's platform: the canvas through WebGL (WebDisplay), the store in
// the page's localStorage (a SnapshotStore, so every change is written at once and a killed tab
// loses nothing), Web Audio, new tabs for addresses, the Screen Wake Lock for screen sleep,
// navigator.language for the language; PNG pictures through PngFiles and fonts through
// TrueTypeFonts, as the page has no SDL.
//
// The store's slot is named by the data folder: "illusions" unless --data-dir names another. The
// page keeps one origin's data, which is all a page can reach; a slot holding anything else is kept
// aside by the store (SnapshotStore.h).
//
// The frame loop is the browser's: RunInPage runs the program's steps, then one frame per animation
// frame (requestAnimationFrame), and reports the end to the page (docs/web.md). A run with a script
// steps a fixed 1/60 s per frame, as headless runs do, so the tour gives the desktop's frames and
// screenshots, and runs as many of them as fit in 12 ms of each animation frame; a run of the app
// (no script) takes real time from the browser's clock.
//
// Back on the start screen ends the app's run; the page then goes back past the app's two history
// entries, which leaves the page where the history has an entry before it (a tab opened on the app
// has none: the page stays, its program ended, and says so with the `illusions:exit` event).

#include <functional>

#include "platform/app/Program.h"
#include "platform/app/ProgramPlatform.h"

namespace rt {

class WebPlatform final : public ProgramPlatform {
 public:
  WebPlatform();  // installs the decoders
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  std::unique_ptr<Display> OpenDisplay(const DisplayRequest& request, std::string& error) override;
  std::filesystem::path DefaultDataDir() override;
  std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& dir, bool& persistent) override;
  void StartDeviceServices() override;
  std::string SystemLanguage() override;

  // Runs `task` later as a task of the page's event loop (the one thread a page has).
  static void PostToEventLoop(std::function<void()> task);

  // Runs the program in the page, as described above; returns at once with the exit code of a step
  // that ended it, else 0 while the frames go on. The exit code reaches the page either way.
  static int RunInPage(ProgramOptions options, ProgramParts parts);
  // Tells the page the program ended before it ran (a bad command line).
  static void ReportExit(int code);
};

}  // namespace rt
