#pragma once
// The built-in tour: what a headless run with nothing else to do shows. A scene's tour is the script
// assets/tours/SCENE.txt; a scene without one gets a short look and a screenshot.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/harness/Script.h"

namespace rt::Tour {

// The tour of `scene`; none with `error` set when its file is not a valid script.
std::optional<Script> For(const std::filesystem::path& assetDir, const std::string& scene,
                          std::string& error);
// A fresh folder of this run for the tour's screenshots: <temp>/illusions-tour-XXXXXX (made, so
// that runs side by side never write over each other's). None with `error` when it cannot be made.
std::optional<std::filesystem::path> MakeScreenshotFolder(std::string& error);
// "illusions: tour screenshots: FILE FILE ..." on stdout.
void PrintScreenshots(const std::vector<std::filesystem::path>& files);

}  // namespace rt::Tour
