#pragma once
// Runs every live tween once per frame.

namespace rt {

class TweenManager {
 public:
  void Update(double gameDelta, double realDelta);
};

}  // namespace rt
