#pragma once
// A throwaway asset folder for one test: <temp>/<unique>/assets, removed with the object. Files
// are written by path relative to it, so messages name them as "assets/scenes/x.json".

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace test {

class TempAssetDir {
 public:
  TempAssetDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "illusions-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary folder";
    root_ = pattern;
    std::filesystem::create_directories(Path());
  }
  ~TempAssetDir() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempAssetDir(const TempAssetDir&) = delete;
  TempAssetDir& operator=(const TempAssetDir&) = delete;

  std::filesystem::path Path() const { return root_ / "assets"; }

  // Writes (or replaces) assets/<relative>, creating folders as needed.
  void Write(const std::string& relative, const std::string& text) const {
    const auto file = Path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace test
