#include "platform/harness/Tour.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>

namespace rt {

namespace fs = std::filesystem;

std::optional<Script> Tour::For(const fs::path& assetDir, const std::string& scene, std::string& error) {
  const fs::path file = assetDir / "tours" / (scene + ".txt");
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) return Script::Load(file.string(), error);
  return Script::Parse(fmt::format("wait 1\nscreenshot {}.png\n", scene), "(built-in tour)", error);
}

std::optional<fs::path> Tour::MakeScreenshotFolder(std::string& error) {
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  std::string pattern = ((ec ? fs::path("/tmp") : temp) / "illusions-tour-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = fmt::format("cannot make a folder for the tour's screenshots ({}): {}", pattern,
                        std::strerror(errno));
    return std::nullopt;
  }
  return fs::path(pattern);
}

void Tour::PrintScreenshots(const std::vector<fs::path>& files) {
  std::vector<std::string> names;
  for (const fs::path& f : files) names.push_back(f.string());
  fmt::print("illusions: tour screenshots: {}\n",
             names.empty() ? "none" : fmt::format("{}", fmt::join(names, " ")));
}

}  // namespace rt
