// The scene file loader on any bytes as a scene beside the app's own templates, config assets,
// sprites and sounds: a full load into a fresh world, then a few frames of whatever it built.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "FuzzSupport.h"
#include "app/AppHooks.h"
#include "app/AppTypes.h"
#include "platform/core/Assets.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/Input.h"

namespace {
std::filesystem::path AssetDir() { return fuzz::ScratchDir() / "assets"; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  rt::SdlPlatform::InstallDecoders();
  RegisterAppTypes();
  InstallAppHooks();
  const std::filesystem::path source = std::filesystem::path(ILLUSIONS_SOURCE_DIR) / "assets";
  std::filesystem::create_directories(AssetDir() / "scenes");
  for (const char* folder : {"templates", "config", "sprites", "sound"})
    std::filesystem::create_directory_symlink(source / folder, AssetDir() / folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rt::ProcessStatics::ResetAll();
  rt::Assets::SetDir(AssetDir());
  fuzz::WriteFile(AssetDir() / "scenes" / "fuzz.json", fuzz::Bytes(data, size));
  rt::World world(std::make_unique<rt::ManualClock>());
  rt::Input::Install(world);
  rt::SceneFiles files(world, AssetDir());
  files.RegisterScenes();
  if (world.LoadScene("fuzz"))
    for (int frame = 0; frame < 4; ++frame) world.Step(1.0 / 60);
  return 0;
}
