#pragma once
// The app's short way to the current world's tweens (World::Current().System<TweenManager>()), with starters
// for transforms. Each starter returns the Tween handle for configuration (see Tween.h):
//
//   Tweens::LocalMoveX(screen, 0, GameSeconds{0.3}).SetId(Owner().Name());
//   Tweens::LocalRotate(rect, {0, 0, -30}, GameSeconds{1}).SetRelative().SetEase(Ease::Linear)
//       .SetLoops(-1, LoopType::Incremental);
//   Tweens::Fade(toast, 0, RealSeconds{0.5});  // runs on while the time scale is 0
//   int n = Tweens::Kill(Owner().Name());  // how many stopped; none of them completes
//
// Durations: every starter takes its length as GameSeconds or RealSeconds (a TweenDuration), and the
// type picks the clock: game time stretches with the time scale and stands still at 0, real time
// does not. A bare number does not compile, so no call site leaves its clock to a default. Outside
// namespace rt write `rt::GameSeconds{0.3}`.
//
// Transform tweens are tied to the transform's scene object: when it is destroyed they end quietly.
// A module adds its own kind of target in one line on top of the typed To, for example
//   Tween Fade(UiGroup& g, float to, TweenDuration d) { return To(g, &UiGroup::Alpha, &UiGroup::SetAlpha, to,
//   d); }

#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/tween/TweenManager.h"

namespace rt {

class Transform;

namespace Tweens {

TweenManager& Manager();  // the current world's; asserts that a world exists

// Generic starters; see TweenManager for the forms.
template <class... Args>
Tween To(Args&&... args) {
  return Manager().To(std::forward<Args>(args)...);
}
template <class... Args>
Tween FromTo(Args&&... args) {
  return Manager().FromTo(std::forward<Args>(args)...);
}

// Calls `fn` once after `delay` of its clock.
Tween DelayedCall(TweenDuration delay, std::function<void()> fn);

// Transform starters; end values in the transform's own units (world or parent space, degrees).
Tween Move(Transform& t, glm::vec3 end, TweenDuration duration);       // world position
Tween LocalMove(Transform& t, glm::vec3 end, TweenDuration duration);  // local position
Tween LocalMoveX(Transform& t, float end, TweenDuration duration);     // local x only; y and z are left alone
// Local rotation by Euler angles (degrees, the transform's convention). An absolute end turns each
// axis the short way; a relative one turns by exactly the given angles, 360 or more included.
Tween LocalRotate(Transform& t, glm::vec3 endEuler, TweenDuration duration);
Tween Scale(Transform& t, glm::vec3 end, TweenDuration duration);  // local scale

int Kill(std::string_view id);                  // every tween and delayed call of that id; how many stopped
int SetRate(std::string_view id, double rate);  // see TweenManager::SetRate
int KillTarget(const Object& object);           // every tween tied to that object; how many stopped
int KillTarget(const Transform& t);             // every tween tied to the transform's object

}  // namespace Tweens
}  // namespace rt
