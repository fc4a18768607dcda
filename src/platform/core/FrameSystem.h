#pragma once
// A per-frame service that a higher layer adds to the world, so core runs it without knowing it
// (the tween runner is one). World::System<T>() makes the world's instance on first use; the frame
// loop updates every system after the routines (step 5), in the order they were made, and the world
// destroys them after its scenes, so destruction hooks may still use them.

namespace rt {

class FrameSystem {
 public:
  FrameSystem() = default;
  virtual ~FrameSystem() = default;
  FrameSystem(const FrameSystem&) = delete;
  FrameSystem& operator=(const FrameSystem&) = delete;

  // Deltas of this frame in seconds of game time and of real time.
  virtual void Update(double gameDelta, double realDelta) = 0;
};

}  // namespace rt
