#pragma once
// The animation speed the illusion drivers run at: HPreferences::speedMain, guarded. The store is
// hand-editable, so a speed of 0, below 0, infinite or NaN is possible; the drivers divide by it.
// Such a speed reads as 0 here, and a driver at speed 0 holds its pictures still.

#include <string_view>

namespace illusions {

// speedMain when it is a finite number above 0; otherwise 0.
float MotionSpeed();

// Seconds of one cycle of `base` seconds at speed 1, stretched by `speedK`: (base / speed) x speedK.
// 0 when the cycle cannot run: speed 0 as above, or a speedK that is not a finite number above 0.
float CycleSeconds(float base, float speed, float speedK);

}  // namespace illusions
