#pragma once
// The desktop window's size: "WIDTHxHEIGHT" as --window takes it, and the size a window run leaves
// behind for the next start, kept in the data folder beside the store (window.conf, one line
// "WIDTHxHEIGHT"): it is a setting of this desktop, not data of the app's user.

#include <filesystem>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace rt {

namespace WindowSize {

inline constexpr int kMin = 100, kMax = 16384;  // points on either side

// "540x960" (an 'x' or 'X', whole numbers within kMin..kMax); none for anything else.
std::optional<glm::ivec2> Parse(std::string_view text);

// What the last window run left in `dataDir`; none when nothing usable is there.
std::optional<glm::ivec2> Load(const std::filesystem::path& dataDir);
// Keeps `size` for the next start; a folder that cannot hold it is a warning in the log.
void Save(const std::filesystem::path& dataDir, glm::ivec2 size);

}  // namespace WindowSize
}  // namespace rt
