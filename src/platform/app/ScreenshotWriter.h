#pragma once
// Writes PNG screenshots of the display's current frame for the program (--screenshot, a script's
// screenshot command, the built-in tour). A failure is one line: the display's own error line
// becomes the reason.

#include <filesystem>
#include <string>

namespace rt {

class Display;
class RunLog;

class ScreenshotWriter {
 public:
  // Relative files of scripts go to `scriptFolder` when it is not empty (the tour's folder).
  ScreenshotWriter(Display& display, RunLog& log, std::filesystem::path scriptFolder = {});

  // Writes `path` as given (relative to the working folder), creating its folder. On failure
  // `error` is "cannot write PATH: why".
  bool Write(const std::filesystem::path& path, std::string& error);
  // Where a script's screenshot FILE goes.
  std::filesystem::path ForScript(const std::string& file) const;

 private:
  Display& display_;
  RunLog& log_;
  std::filesystem::path scriptFolder_;
};

}  // namespace rt
