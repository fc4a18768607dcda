#include "platform/app/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/app/ProgramHost.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/World.h"
#include "platform/render/Display.h"

namespace rt {

std::string RunFrames(World& world, Display* window, ProgramHost& host, ScriptRunner* script,
                      const RunLimits& limits) {
  int64_t frames = 0;
  while (true) {
    if (window) window->PumpEvents(world);
    host.BeforeFrame();
    if (script) {
      const auto status = script->BeforeFrame(world.Time().realTime);
      if (status == ScriptRunner::Status::Failed) return "";
      if (status == ScriptRunner::Status::Done && limits.endsWithScript) return "";
    }
    if (world.QuitRequested()) return "the app quit";
    const auto frameStart = std::chrono::steady_clock::now();
    if (window)
      world.RunFrame();
    else
      world.Step(kHeadlessFrameSeconds);
    ++frames;
    if (world.QuitRequested()) return "the app quit";
    if (limits.frames && frames >= *limits.frames) return "the frame limit was reached";
    if (limits.seconds && world.Time().realTime >= *limits.seconds) return "the time limit was reached";
    if (window) {
      // Without vsync the loop would spin: keep to about 60 frames a second.
      const auto spent = std::chrono::steady_clock::now() - frameStart;
      const auto budget = std::chrono::microseconds(16'000);
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
}

int64_t HeadlessFramesFor(double seconds) {
  const double frames = std::ceil(seconds / kHeadlessFrameSeconds - 1e-6);
  if (!(frames < 0x1p63)) return std::numeric_limits<int64_t>::max();  // also NaN: no limit to speak of
  return std::max<int64_t>(1, int64_t(frames));
}

}  // namespace rt
