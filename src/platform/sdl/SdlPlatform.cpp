#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include "platform/image/PngFiles.h"
#include "platform/sdl/TtfFonts.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

namespace rt {

void SdlPlatform::InstallDecoders() {
  Sprites::InstallDecoder(PngFiles::Decode);
  Fonts::InstallEngine(TtfFonts::Engine());
}

void SdlPlatform::AllowScreenSaver(bool allowed) {
  if (allowed)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

void SdlPlatform::Quit() { SDL_Quit(); }

}  // namespace rt
