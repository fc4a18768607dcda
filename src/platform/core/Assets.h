#pragma once
// The folder the app's files are read from: scenes/, templates/, config/, sprites/, sound/,
// fonts/, texts/, tours/. Nothing of the build is compiled in, so an installed tree can be moved:
//
//   <prefix>/bin/illusions  reads  <prefix>/share/illusions/     (installed)
//   build/dev/illusions     reads  build/dev/assets/             (the build tree's link to assets/)
//
// Found beside the running executable at first use; `--assets` and tests set another folder.

#include <filesystem>
#include <string>
#include <vector>

namespace rt::Assets {

// The asset folder: the one set last, else the one found beside the running executable, else
// "assets" under the working directory.
const std::filesystem::path& Dir();
// Sets the asset folder until the next process-wide reset, which returns to the one found.
void SetDir(std::filesystem::path dir);

// The asset folder of an executable at `executable`: <bin>/../share/illusions when it holds
// scenes/, else <bin>/assets when that does; empty when neither does.
std::filesystem::path FindBeside(const std::filesystem::path& executable);

// The names of the JSON files in `folder` (scenes, ads profiles: what a bare name on the command
// line may name), sorted, without ".json"; empty when the folder has none or cannot be read.
std::vector<std::string> JsonNames(const std::filesystem::path& folder);

}  // namespace rt::Assets
