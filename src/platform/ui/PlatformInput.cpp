#include "platform/ui/PlatformInput.h"

#include <optional>

#include "platform/core/ProcessStatics.h"
#include "platform/ui/Input.h"

namespace rt {

namespace {

struct Held {
  int source;
  glm::vec2 last;
};

std::optional<Held>& Holder() {
  static std::optional<Held> held;
  return held;
}

StaticReset resetHolder([] { Holder().reset(); });

bool Holds(int source) { return Holder() && Holder()->source == source; }

}  // namespace

bool PlatformInput::PointerDown(int source, glm::vec2 screen) {
  if (Holder() && !Holds(source)) return false;
  Holder() = Held{source, screen};
  Input::PointerDown(screen);  // a source down again is released first by Input itself
  return true;
}

bool PlatformInput::PointerMove(int source, glm::vec2 screen) {
  if (!Holds(source)) return false;
  Holder()->last = screen;
  Input::PointerMove(screen);
  return true;
}

bool PlatformInput::PointerUp(int source, glm::vec2 screen) {
  if (!Holds(source)) return false;
  Holder().reset();
  Input::PointerUp(screen);
  return true;
}

bool PlatformInput::PointerCancel(int source) {
  if (!Holds(source)) return false;
  const glm::vec2 last = Holder()->last;
  Holder().reset();
  Input::PointerUp(last);
  return true;
}

void PlatformInput::BackDown(bool repeat) {
  if (!repeat) Input::KeyDown(Key::Back);
}

void PlatformInput::BackUp() { Input::KeyUp(Key::Back); }

}  // namespace rt
