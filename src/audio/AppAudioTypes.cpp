#include "audio/AppAudioTypes.h"

#include "audio/HSound.h"
#include "platform/audio/AudioTypes.h"
#include "platform/scene/TypeRegistry.h"

void RegisterAppAudioTypes() {
  rt::RegisterAudioTypes();
  rt::RegisterOnce([] { rt::RegisterComponent<HSound>("HSound").Field("ID", &HSound::ID); });
}
