#include "platform/app/ScreenshotWriter.h"

#include <fmt/format.h>

#include "platform/app/RunLog.h"
#include "platform/render/Display.h"

namespace rt {

namespace fs = std::filesystem;

ScreenshotWriter::ScreenshotWriter(Display& display, RunLog& log, fs::path scriptFolder)
    : display_(display), log_(log), scriptFolder_(std::move(scriptFolder)) {}

bool ScreenshotWriter::Write(const fs::path& path, std::string& error) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  log_.Hold();
  const bool saved = display_.SaveScreenshot(path.string());
  auto held = log_.Release(saved);
  if (saved) return true;
  std::string reason;
  for (auto& [level, text] : held) {
    if (level == LogLevel::Error && reason.empty())
      reason = text;
    else
      RunLog::Print(level, text);
  }
  // "screenshot FILE: what failed": the file is named already.
  if (const std::string prefix = fmt::format("screenshot {}: ", path.string()); reason.starts_with(prefix))
    reason.erase(0, prefix.size());
  error = fmt::format("cannot write {}{}{}", path.string(), reason.empty() ? "" : ": ", reason);
  return false;
}

fs::path ScreenshotWriter::ForScript(const std::string& file) const {
  fs::path p(file);
  return p.is_absolute() || scriptFolder_.empty() ? p : scriptFolder_ / p;
}

}  // namespace rt
