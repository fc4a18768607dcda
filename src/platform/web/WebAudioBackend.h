#pragma once
// Web Audio behind the audio seam: clips decoded once by the browser, a voice a source node into a
// gain node. Browsers let sound start only after a user's gesture: the context resumes at the first
// touch, click or key (before the app sees the tap), and a clip started before that sounds once the
// context runs.

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace rt {

// The page's audio; nullptr with `error` set when the browser has no Web Audio. An
// Audio::DeviceOpener.
std::shared_ptr<AudioBackend> OpenWebAudioBackend(std::string& error);

}  // namespace rt
