// Stand-in program until the app exists: loads the demo scene from the asset folder and runs it
// headless for three seconds of manual time at 60 frames a second, printing what it did.

#include <fmt/format.h>

#include <memory>

#include "demo/Blinker.h"
#include "demo/Counter.h"
#include "demo/Spawner.h"
#include "demo/Spinner.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"

namespace {

template <class T>
T* On(rt::World& world, const char* objectName) {
  rt::SceneObject* o = world.FindActiveObject(objectName);
  return o ? o->GetComponent<T>() : nullptr;
}

// How many copies under `Sparks` turn their own Glow child (their template's internal reference).
int SparksTurningOwnGlow(rt::World& world) {
  int n = 0;
  if (rt::SceneObject* sparks = world.FindActiveObject("Sparks"))
    for (auto& spark : sparks->Children()) {
      auto* spinner = spark->GetComponent<demo::Spinner>();
      n += spinner && spinner->target && spinner->target->Parent() == spark.get();
    }
  return n;
}

}  // namespace

int main() {
  rt::World world(std::make_unique<rt::ManualClock>());
  rt::SceneFiles files(world);
  fmt::print("{} scene file(s) registered\n", files.RegisterScenes());
  if (!world.LoadScene("demo")) return 1;

  auto* spinner = On<demo::Spinner>(world, "Wheel");
  auto* blinker = On<demo::Blinker>(world, "Lamp");
  auto* counter = On<demo::Counter>(world, "Clock");
  auto* spawner = On<demo::Spawner>(world, "Stage");
  if (!spinner || !blinker || !counter || !spawner) {
    fmt::print(stderr,
               "the demo scene lacks one of Wheel/Spinner, Lamp/Blinker, Clock/Counter, Stage/Spawner\n");
    return 1;
  }
  fmt::print("loaded \"{}\"\n", spinner->config ? spinner->config->title : "demo");

  constexpr int kFrames = 180;
  for (int frame = 1; frame <= kFrames; ++frame) {
    world.Step(1.0 / 60);
    if (frame % 60 == 0)
      fmt::print(
          "frame {}: spinner at {:.0f}°, blinker toggled {} times, counter {}, {} spark(s) spawned, {} "
          "turning their own Glow\n",
          frame, spinner->Turned(), blinker->Toggles(), counter->count, spawner->Spawned(),
          SparksTurningOwnGlow(world));
  }
  return 0;
}
