#include "platform/render/Display.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace rt {

void Display::Attach(World& world) {
  std::weak_ptr<bool> alive = alive_;
  world.SetPhaseHandler(FramePhase::Render, [this, alive] {
    if (alive.lock()) RenderFrame();
  });
}

const DrawList& Display::BuildFrame() {
  if (World* world = World::CurrentOrNull())
    BuildDrawList(*world, list_);
  else
    list_.Clear();
  return list_;
}

void Display::SetPixelSize(int width, int height) {
  pixelWidth_ = std::max(width, 1);
  pixelHeight_ = std::max(height, 1);
  Screen::SetSize(pixelWidth_, pixelHeight_);
}

}  // namespace rt
