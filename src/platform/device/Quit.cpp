#include "platform/device/Quit.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace rt {

bool Device::Quit() {
  World* world = World::CurrentOrNull();
  if (!world) {
    Log::Error("Quit: no world is running; there is nothing to quit");
    return false;
  }
  world->Quit();
  return true;
}

}  // namespace rt
