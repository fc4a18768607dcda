#include "platform/ui/Font.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Directories fonts are looked up in, in order: the assets' fonts/, then the XDG data directories.
std::vector<fs::path> FontDirectories() {
  std::vector<fs::path> dirs{Assets::Dir() / "fonts"};
  if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home)
    dirs.push_back(fs::path(home) / "fonts");
  else if (const char* user = std::getenv("HOME"); user && *user)
    dirs.push_back(fs::path(user) / ".local/share/fonts");
  const char* data = std::getenv("XDG_DATA_DIRS");
  std::stringstream list(data && *data ? data : "/usr/local/share:/usr/share");
  for (std::string dir; std::getline(list, dir, ':');)
    if (!dir.empty()) dirs.push_back(fs::path(dir) / "fonts");
  return dirs;
}

// The first file with this name below the font directories, or "" when none.
std::string FindFontFile(const std::string& fileName) {
  static std::map<std::string, std::string> found;
  if (auto it = found.find(fileName); it != found.end()) return it->second;
  std::string path;
  for (const fs::path& dir : FontDirectories()) {
    std::error_code ec;
    if (fs::is_regular_file(dir / fileName, ec)) {
      path = (dir / fileName).string();
      break;
    }
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
      if (it->path().filename() == fileName && it->is_regular_file(ec)) {
        path = it->path().string();
        break;
      }
    if (!path.empty()) break;
  }
  found[fileName] = path;
  return path;
}

std::shared_ptr<FontEngine>& InstalledEngine() {
  static std::shared_ptr<FontEngine> engine;
  return engine;
}

// What could not be found or opened, each said once: texts ask for their font and face every
// frame. Reset with the process statics, so each test hears of its own.
std::set<std::string>& MissingFonts() {
  static std::set<std::string> missing;
  return missing;
}
std::set<std::pair<std::string, int>>& MissingFaces() {
  static std::set<std::pair<std::string, int>> missing;
  return missing;
}
const StaticReset reset_([] {
  MissingFonts().clear();
  MissingFaces().clear();
});

bool IsDefaultAlias(const std::string& name) {
  return name.empty() || name == "DejaVuSans" || name == "DejaVu Sans" || name == "Arial" ||
         name == "Arial.ttf" || name == "LegacyRuntime.ttf";
}

}  // namespace

Font::Font(std::string name, std::string regularFile, std::string boldFile)
    : name_(std::move(name)), regular_(std::move(regularFile)), bold_(std::move(boldFile)) {}

std::shared_ptr<const Font> Font::Find(const std::string& name, std::string& error) {
  if (!IsDefaultAlias(name)) {
    error = fmt::format("font \"{}\": unknown; the app's family is \"DejaVuSans\"", name);
    return nullptr;
  }
  static std::shared_ptr<const Font> font;
  if (font) return font;
  const std::string regular = FindFontFile("DejaVuSans.ttf"), bold = FindFontFile("DejaVuSans-Bold.ttf");
  if (regular.empty() || bold.empty()) {
    error =
        "font DejaVuSans: DejaVuSans.ttf or DejaVuSans-Bold.ttf not found in assets/fonts/ or the system "
        "font directories; install fonts-dejavu-core";
    return nullptr;
  }
  font = std::make_shared<const Font>("DejaVuSans", regular, bold);
  return font;
}

std::shared_ptr<const Font> Font::Default() { return Load("DejaVuSans"); }

std::shared_ptr<const Font> Font::Load(const std::string& name) {
  std::string error;
  auto font = Find(name, error);
  if (!font && MissingFonts().insert(name).second) Log::Error("{}", error);
  return font;
}

std::shared_ptr<FontEngine> Fonts::InstallEngine(std::shared_ptr<FontEngine> engine) {
  std::swap(engine, InstalledEngine());
  MissingFaces().clear();  // another engine may open them
  return engine;
}

const FontFace* FontFace::Get(const std::string& file, int size) {
  // Faces are a cache of immutable data, kept for the whole process (never reset).
  static auto* faces = new std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>>;
  const auto key = std::make_pair(file, size);
  if (auto it = faces->find(key); it != faces->end()) return it->second.get();
  if (MissingFaces().contains(key)) return nullptr;
  const std::shared_ptr<FontEngine>& engine = InstalledEngine();
  std::string error = "no font engine is installed";
  std::unique_ptr<FontFace> face = engine ? engine->Open(file, size, error) : nullptr;
  if (!face) {
    MissingFaces().insert(key);
    Log::Error("font file {} at size {}: {}", file, size, error);
    return nullptr;
  }
  return faces->emplace(key, std::move(face)).first->second.get();
}

}  // namespace rt
