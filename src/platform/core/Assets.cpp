#include "platform/core/Assets.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/core/ProcessStatics.h"

namespace rt::Assets {

namespace fs = std::filesystem;

namespace {

bool HoldsScenes(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "scenes", ec);
}

fs::path RunningExecutable() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

const fs::path& Found() {
  static const fs::path found = [] {
    fs::path dir = FindBeside(RunningExecutable());
    return dir.empty() ? fs::path("assets") : dir;
  }();
  return found;
}

std::optional<fs::path>& Chosen() {
  static std::optional<fs::path> chosen;
  return chosen;
}

StaticReset resetAssets([] { Chosen().reset(); });

}  // namespace

const fs::path& Dir() { return Chosen() ? *Chosen() : Found(); }

void SetDir(fs::path dir) { Chosen() = std::move(dir); }

fs::path FindBeside(const fs::path& executable) {
  if (executable.empty()) return {};
  const fs::path bin = executable.parent_path();
  for (fs::path candidate : {bin.parent_path() / "share" / "illusions", bin / "assets"})
    if (HoldsScenes(candidate)) return candidate;
  return {};
}

std::vector<std::string> JsonNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace rt::Assets
