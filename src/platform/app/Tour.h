#pragma once
// The built-in tour: what a headless run with nothing else to do shows. A scene's tour is the script
// assets/tours/SCENE.txt; a scene without one gets a short look and a screenshot.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Script.h"

namespace rt::Tour {

// The tour of `scene`; none with `error` set when its file is not a valid script.
std::optional<Script> For(const std::filesystem::path& assetDir, const std::string& scene,
                          std::string& error);
// Where the tour's screenshots go: <temp>/illusions-tour/.
std::filesystem::path ScreenshotFolder();
// "illusions: tour screenshots: FILE FILE ..." on stdout.
void PrintScreenshots(const std::vector<std::filesystem::path>& files);

}  // namespace rt::Tour
