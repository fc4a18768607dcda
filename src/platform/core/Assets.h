#pragma once
// The folder the app's files are read from: scenes/, templates/, config/, sprites/, sound/,
// fonts/, tours/. Nothing of the build is compiled in, so an installed tree can be moved:
//
//   <prefix>/bin/illusions  reads  <prefix>/share/illusions/     (installed)
//   build/dev/illusions     reads  build/dev/assets/             (the build tree's link to assets/)
//
// Found beside the running executable at first use; `--assets` and tests set another folder.

#include <filesystem>

namespace rt::Assets {

// The asset folder: the one set last, else the one found beside the running executable, else
// "assets" under the working directory.
const std::filesystem::path& Dir();
// Sets the asset folder until the next process-wide reset, which returns to the one found.
void SetDir(std::filesystem::path dir);

// The asset folder of an executable at `executable`: <bin>/../share/illusions when it holds
// scenes/, else <bin>/assets when that does; empty when neither does.
std::filesystem::path FindBeside(const std::filesystem::path& executable);

}  // namespace rt::Assets
