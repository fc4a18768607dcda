#pragma once
// SDL as the program's platform, besides the display (SdlDisplay.h) and the audio device
// (MixerAudioBackend.h): the decoders the lower modules read assets with, the screen saver, and
// ending SDL.

namespace rt::SdlPlatform {

// Installs the PNG decoder (platform/image, the same in every build) as the sprites' decoder and
// SDL_ttf as the fonts' engine (process-wide). Every program, test and benchmark binary calls it
// before loading anything.
void InstallDecoders();
// The desktop's screen saver (the phone's sleep timeout) allowed or held off.
void AllowScreenSaver(bool allowed);
// Ends SDL altogether (video, audio, events) at the end of the program.
void Quit();

}  // namespace rt::SdlPlatform
