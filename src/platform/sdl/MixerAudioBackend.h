#pragma once
// SDL_mixer behind the audio seam: one mixer channel per voice (the channel count grows as
// sources open voices), clips decoded once into mixer chunks. SDL stays out of this header.

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace rt {

// Opens the default audio device (44.1 kHz stereo). nullptr with `error` set when there is no
// device or SDL_mixer cannot start; nothing is left open then. An Audio::DeviceOpener.
std::shared_ptr<AudioBackend> OpenMixerBackend(std::string& error);

}  // namespace rt
