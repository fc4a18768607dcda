#include "platform/core/Time.h"

#include "platform/core/World.h"

namespace rt::Time {

double RealTime() { return World::Current().Time().realTime; }
double GameTime() { return World::Current().Time().gameTime; }
float DeltaTime() { return World::Current().Time().gameDelta; }
float UnscaledDeltaTime() { return World::Current().Time().realDelta; }
float TimeScale() { return World::Current().Time().timeScale; }
void SetTimeScale(float scale) { World::Current().SetTimeScale(scale); }
std::uint64_t TimeScaleChanges() { return World::Current().Time().timeScaleChanges; }
std::int64_t FrameCount() { return World::Current().Time().frameCount; }

}  // namespace rt::Time
