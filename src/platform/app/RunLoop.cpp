#include "platform/app/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/app/RunDriver.h"
#include "platform/core/World.h"
#include "platform/render/Display.h"

namespace rt {

RunLoop::RunLoop(World& world, Display* window, RunDriver* driver, RunLimits limits)
    : world_(world), window_(window), driver_(driver), limits_(limits) {}

bool RunLoop::End(std::string why) {
  over_ = true;
  endedBy_ = std::move(why);
  return false;
}

bool RunLoop::Step() {
  if (over_) return false;
  if (window_) window_->PumpEvents(world_);
  if (driver_ && !driver_->BeforeFrame()) return End("");
  if (world_.QuitRequested()) return End("the app quit");
  if (window_)
    world_.RunFrame();
  else
    world_.Step(driver_ ? driver_->FrameSeconds() : kHeadlessFrameSeconds);
  ++frames_;
  if (driver_ && !driver_->AfterFrame()) return End("");
  if (world_.QuitRequested()) return End("the app quit");
  if (limits_.frames && frames_ >= *limits_.frames) return End("the frame limit was reached");
  if (limits_.seconds && world_.Time().realTime >= *limits_.seconds) return End("the time limit was reached");
  return true;
}

void RunLoop::Run() {
  while (true) {
    const auto frameStart = std::chrono::steady_clock::now();
    if (!Step()) return;
    if (window_) {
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

double RunDriver::FrameSeconds() const { return kHeadlessFrameSeconds; }

}  // namespace rt
