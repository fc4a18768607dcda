#include "platform/harness/Soak.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <fstream>

// Under the address and thread sanitizers the resident size is the runtime's (quarantine, shadow
// memory), not the app's: the soak counts live heap bytes there instead.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ILLUSIONS_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ILLUSIONS_SANITIZER_HEAP 1
#endif
#endif
#ifndef ILLUSIONS_SANITIZER_HEAP
#define ILLUSIONS_SANITIZER_HEAP 0
#endif
#if ILLUSIONS_SANITIZER_HEAP
// The sanitizer runtime's count of live heap bytes (its allocator interface; GCC ships no header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/harness/ProgramHost.h"
#include "platform/harness/ScriptRunner.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiRaycaster.h"

namespace rt {

namespace {

struct Check {
  std::string what;
  std::function<bool()> holds;
};
std::vector<Check>& Checks() {
  static std::vector<Check> checks;
  return checks;
}
std::vector<std::function<bool(std::string_view)>>& AllowedErrors() {
  static std::vector<std::function<bool(std::string_view)>> allowed;
  return allowed;
}

// The memory this process holds, in MB (0 where /proc is missing). Under the address sanitizer
// freed blocks wait in a quarantine of up to 256 MB, which the resident size would count as growth:
// there the allocator's own count of live bytes is what must stay flat.
double MemoryMb() {
#if ILLUSIONS_SANITIZER_HEAP
  return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
#endif
}

}  // namespace

void Soak::AddCheck(std::string what, std::function<bool()> holds) {
  Checks().push_back({std::move(what), std::move(holds)});
}

void Soak::AllowErrorLines(std::function<bool(std::string_view line)> expected) {
  AllowedErrors().push_back(std::move(expected));
}

SoakDriver::SoakDriver(World& world, ScriptHost& host, std::uint64_t seed, int64_t frames,
                       std::function<std::vector<std::string>()> newErrorLines)
    : world_(world), host_(host), random_(seed), frames_(frames), newErrorLines_(std::move(newErrorLines)) {}

std::optional<glm::vec2> SoakDriver::RandomTarget() {
  // Anything the pointer can hit, by name: buttons, pictures, backgrounds; only where a press at its
  // centre reaches it (not under a popup's dim), at its own centre (by name, the first of several
  // alike, such as the carousel's buttons, would always be the one hit).
  std::vector<Graphic*> graphics = world_.FindAll<Graphic>(World::Inactive::Skip);
  std::vector<glm::vec2> centres;
  std::erase_if(graphics, [&](Graphic* g) {
    if (!g->raycastTarget || !g->IsActive()) return true;
    const std::optional<glm::vec2> centre = ProgramHost::CanvasCentreOf(g->Owner());
    if (!centre || UiRaycaster::Raycast(world_, Screen::CanvasToScreen(*centre), Camera::Main()) != g)
      return true;
    centres.push_back(*centre);
    return false;
  });
  if (centres.empty()) return std::nullopt;
  return centres[random_() % centres.size()];
}

void SoakDriver::Plan() {
  queued_.clear();
  next_ = 0;
  auto point = [&] {
    const glm::vec2 size = Canvas::kReferenceResolution;
    return glm::vec2(static_cast<float>(random_() % static_cast<unsigned>(size.x)),
                     static_cast<float>(random_() % static_cast<unsigned>(size.y)));
  };
  const unsigned roll = random_() % 100;
  if (roll < 55) {  // a tap: on something the pointer can hit, sometimes anywhere
    std::optional<glm::vec2> at = roll < 45 ? RandomTarget() : std::nullopt;
    const glm::vec2 p = at ? *at : point();
    queued_.push_back([this, p] { host_.PointerDown(p); });
    queued_.push_back([this, p] { host_.PointerUp(p); });
    ++taps_;
  } else if (roll < 65) {  // a drag over 2 to 30 frames
    const glm::vec2 from = point(), to = point();
    const int steps = 2 + static_cast<int>(random_() % 29);
    queued_.push_back([this, from] { host_.PointerDown(from); });
    for (int i = 1; i <= steps; ++i) {
      const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
      queued_.push_back([this, p] { host_.PointerMove(p); });
    }
    queued_.push_back([this, to] { host_.PointerUp(to); });
    ++drags_;
  } else if (roll < 68) {  // a press held for 2 to 60 frames on something the pointer can hit
    const glm::vec2 p = RandomTarget().value_or(point());
    queued_.push_back([this, p] { host_.PointerDown(p); });
    queued_.resize(queued_.size() + 1 + random_() % 59);
    queued_.push_back([this, p] { host_.PointerUp(p); });
    ++holds_;
  } else if (roll < 76) {
    queued_.push_back([this] { host_.PressBack(); });
    ++backs_;
  } else if (roll < 81) {  // focus lost for up to half a second
    queued_.push_back([this] { host_.SetFocus(false); });
    queued_.resize(queued_.size() + random_() % 30);
    queued_.push_back([this] { host_.SetFocus(true); });
    ++focusChanges_;
  } else {  // a wait of up to 2 s, long enough for transitions and timers to end
    queued_.resize(1 + random_() % 120);
    ++waits_;
  }
}

void SoakDriver::BeforeFrame() {
  if (next_ >= queued_.size()) Plan();
  if (auto& action = queued_[next_++]) action();
}

std::optional<std::string> SoakDriver::AfterFrame() {
  ++frame_;
  for (const std::string& line : newErrorLines_()) {
    const auto& allowed = AllowedErrors();
    if (std::none_of(allowed.begin(), allowed.end(), [&](auto& expected) { return expected(line); }))
      return fmt::format("an error line was logged: {}", line);
  }
  for (const Check& check : Checks())
    if (!check.holds()) return check.what;
  if (frame_ == frames_ / 10 + 1) baseMemoryMb_ = MemoryMb();
  if (baseMemoryMb_ > 0 && frame_ % 60 == 0) {
    const double now = MemoryMb();
    if (now > baseMemoryMb_ + kMemoryGrowthMb)
      return fmt::format("memory is not flat: {:.0f} MB held, {:.0f} MB after the first tenth of the run",
                         now, baseMemoryMb_);
  }
  return std::nullopt;
}

void SoakDriver::Restarted() {
  ++restarts_;
  Plan();
}

std::string SoakDriver::Summary() const {
  return fmt::format(
      "{} frames, {} taps, {} drags, {} holds, {} Back keys, {} focus changes, {} waits, {} restarts", frame_,
      taps_, drags_, holds_, backs_, focusChanges_, waits_, restarts_);
}

}  // namespace rt
