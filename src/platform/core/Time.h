#pragma once
// Game time and real time of the current world. Game delta = real delta x the time scale as it
// stood at the start of the frame; a scale of 0 stops game time (timers, routines, tweens on game
// time), real time keeps running.

#include <cstdint>

namespace rt {

struct TimeState {
  double realTime = 0;                 // seconds since the world started
  double gameTime = 0;                 // scaled seconds since the world started
  float realDelta = 0;                 // seconds the last frame took
  float gameDelta = 0;                 // realDelta x time scale at that frame's start
  float timeScale = 1;                 // global; >= 0
  std::uint64_t timeScaleChanges = 0;  // sets that changed the scale: tells whether it moved since
  std::int64_t frameCount = 0;
};

// Shortcuts to the current world's time.
namespace Time {
double RealTime();
double GameTime();
float DeltaTime();          // game delta of the current frame
float UnscaledDeltaTime();  // real delta of the current frame
float TimeScale();
void SetTimeScale(float scale);  // refuses negative, NaN and infinite scales (World::SetTimeScale)
std::uint64_t TimeScaleChanges();
std::int64_t FrameCount();
}  // namespace Time

}  // namespace rt
