#pragma once
// A weak handle to one tween (or delayed call) of a TweenManager, and its fluent configuration.
//
//   Tweens::LocalMove(t, {0, 2, 0}, GameSeconds{0.5}).SetEase(Ease::InSine).SetId(Owner().Name());
//   mainTween.Kill();  // stops it where it is; its OnComplete never runs
//
// Lifetime: a tween lives from its creation until it completes, is killed, or its target is
// destroyed. The handle does not keep it alive; once it has ended the handle reads as empty and
// every call on it is a harmless no-op. Copies name the same tween. Main thread only.
//
// Configuration (Set*, On*) is for before the tween starts, which is its first manager update, so
// chain it onto the call that creates the tween. Once started, an edit is refused with an error line
// and changes nothing (a paused tween that already ran counts as started: test HasStarted() before
// attaching a callback to a tween kept from earlier). Pause, Play and Kill work at any time.
//
// Traps:
// - A tween of a finite loop count completes once, after its last cycle; a forever loop (-1) never
//   completes and runs until it is killed or its target is destroyed.
// - Killing never completes: no OnComplete, and the value stays where the last update left it.
// - A destroyed target ends the tween quietly (no OnComplete, no error line).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/tween/Ease.h"

namespace rt {

class Object;
class TweenManager;

// How long a tween (one cycle of it) or a delayed call lasts, and the clock it runs on: the type of
// the seconds says which. GameSeconds stand still at time scale 0; RealSeconds do not. Implicit from
// either, so a starter takes `GameSeconds{0.3}` or `RealSeconds{0.3}` and never a bare number.
struct TweenDuration {
  constexpr TweenDuration(GameSeconds s) : seconds(s.value), clock(TimeKind::Game) {}
  constexpr TweenDuration(RealSeconds s) : seconds(s.value), clock(TimeKind::Real) {}

  double seconds;
  TimeKind clock;
};

// How a looping tween begins each new cycle.
enum class LoopType {
  Restart,      // jumps back to the start value and plays again
  Incremental,  // continues from where the last cycle ended, by the same change each cycle
};

class Tween {
 public:
  Tween() = default;  // empty

  // ---- State
  bool IsActive() const;    // not yet completed, killed, or ended by its target's destruction
  bool IsPlaying() const;   // active and not paused
  bool HasStarted() const;  // active and has taken part in a manager update (configuration closed)
  explicit operator bool() const { return IsActive(); }

  // ---- Configuration, before the start (each returns the handle for chaining)
  Tween& SetEase(Ease ease);  // default kDefaultEase
  // The end value given at creation becomes an offset from the start value read at the start.
  Tween& SetRelative(bool relative = true);
  // `count` cycles in all (1: no repeat), or -1 to loop forever. Other counts are refused.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& OnUpdate(std::function<void()> fn);    // after each update that wrote a value
  Tween& OnComplete(std::function<void()> fn);  // once, after the final value is written
  // Groups tweens for Tweens::Kill(id); several tweens may share one id. Empty: no id.
  Tween& SetId(std::string_view id);
  Tween& SetDelay(float seconds);  // waits this many seconds of its own clock before reading its start value
  // Also ends quietly when `object` is destroyed (for tweens whose setter reaches into it).
  Tween& SetLink(Object& object);

  // ---- Control, at any time
  void Pause();  // keeps its place; a paused tween does not advance, write or call back
  void Play();   // resumes a paused tween
  void Kill();   // ends it without completing

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class TweenManager;
  Tween(std::uint32_t manager, std::uint32_t slot, std::uint32_t generation)
      : manager_(manager), slot_(slot), generation_(generation) {}

  std::uint32_t manager_ = 0;  // serial of the owning manager; 0 for an empty handle
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace rt
