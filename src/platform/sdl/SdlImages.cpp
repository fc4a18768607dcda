#include "platform/sdl/SdlImages.h"

#include <SDL_image.h>

#include <algorithm>

namespace rt {

bool SdlImages::Decode(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba,
                       std::string& error) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return false;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!converted) {
    error = SDL_GetError();
    return false;
  }
  width = converted->w;
  height = converted->h;
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  SDL_LockSurface(converted);
  for (int row = 0; row < height; ++row)
    std::copy_n(
        static_cast<const uint8_t*>(converted->pixels) + static_cast<std::size_t>(row) * converted->pitch,
        static_cast<std::size_t>(width) * 4, rgba.data() + static_cast<std::size_t>(row) * width * 4);
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return true;
}

}  // namespace rt
