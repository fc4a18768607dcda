// The image decoder on any bytes as a PNG file: a picture within the bound, or one message saying
// why not; never a crash, a read past the data or an allocation the header alone asks for.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/image/PngFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::ScratchDir() / "fuzz.png";
  fuzz::WriteFile(file, fuzz::Bytes(data, size));
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  if (!rt::PngFiles::Decode(file.string(), width, height, rgba, error)) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  if (width <= 0 || height <= 0 || width > rt::PngFiles::kMaxSide || height > rt::PngFiles::kMaxSide ||
      rgba.size() != static_cast<std::size_t>(width) * height * 4)
    __builtin_trap();
  return 0;
}
