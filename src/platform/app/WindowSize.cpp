#include "platform/app/WindowSize.h"

#include <charconv>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFile = "window.conf";

std::optional<int> Side(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < WindowSize::kMin ||
      value > WindowSize::kMax)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<glm::ivec2> WindowSize::Parse(std::string_view text) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = Side(text.substr(0, x));
  const auto height = Side(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return glm::ivec2(*width, *height);
}

std::optional<glm::ivec2> WindowSize::Load(const fs::path& dataDir) {
  std::ifstream in(dataDir / kFile);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  return Parse(line);
}

void WindowSize::Save(const fs::path& dataDir, glm::ivec2 size) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  const fs::path file = dataDir / kFile;
  const fs::path temporary = dataDir / (std::string(kFile) + ".new");
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << size.x << "x" << size.y << "\n";
    if (!out.flush()) {
      Log::Warning("window size: cannot write {}; the next start fits the window to the screen",
                   file.string());
      return;
    }
  }
  fs::rename(temporary, file, ec);  // whole or not at all
  if (ec) Log::Warning("window size: cannot write {}: {}", file.string(), ec.message());
}

}  // namespace rt
