// The sprite description loader: any bytes as the settings beside a real sprite's picture, then
// what drawing and hit tests read of the sprite.

#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/ProcessStatics.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/Sprite.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  rt::SdlPlatform::InstallDecoders();
  const auto sprites = fuzz::ScratchDir() / "sprites";
  std::filesystem::create_directories(sprites);
  std::filesystem::copy_file(std::filesystem::path(ILLUSIONS_SOURCE_DIR) / "assets/sprites/button.png",
                             sprites / "fuzz.png", std::filesystem::copy_options::overwrite_existing);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rt::ProcessStatics::ResetAll();  // the sprite cache: each input is read afresh
  fuzz::WriteFile(fuzz::ScratchDir() / "sprites" / "fuzz.sprite.json", fuzz::Bytes(data, size));
  std::string error;
  rt::SpritePtr sprite = rt::Sprites::TryLoad("sprites/fuzz", fuzz::ScratchDir().string(), error);
  if (!sprite) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  sprite->NativeSize();
  sprite->UvMin();
  sprite->UvMax();
  for (int x : {-1, 0, 1 << 30})
    for (int y : {-1, 0, 1 << 30}) sprite->GetPixel(x, y);
  return 0;
}
