#pragma once
// Runs every live tween and delayed call once per frame. Each world has one, as a frame system
// (World::System<TweenManager>(), updated after the routines); app code reaches it through the
// Tweens:: facade (Tweens.h).
//
// A tween interpolates one value (float, glm::vec2, glm::vec3, glm::vec4 or Color) from a start value
// to an end value over a duration, along an easing curve, and writes it through a setter:
//
//   manager.To([this] { return level; }, [this](float v) { level = v; }, 1.0f, GameSeconds{0.3})
//       .SetLink(*this);
//   manager.To(image, &Image::GetColor, &Image::SetColor, Color::White(), GameSeconds{0.2});  // typed target
//   manager.FromTo(0.0f, 1.0f, RealSeconds{2}, [this](float v) { volume = v; });  // explicit start
//
// Time rules:
// - A tween created outside an update takes part in the next update; one created from a callback
//   during an update takes part in the update after. In each update it takes part in, it advances by
//   that update's delta of its clock (game or real), starting with the first. So one created in a
//   frame's hooks already counts that frame's delta, and ends a frame before a timer of the same
//   length started at the same moment would fire.
// - On its first update a tween starts: configuration closes; once its delay is over it reads its
//   start value (the getter, unless it was given one) and writes its first value.
// - An update in which no time passes for a started tween (game time under time scale 0) leaves it
//   alone: no write, no OnUpdate. A zero-duration tween jumps to its end on its first update and
//   completes; a zero-duration forever loop advances one cycle per update.
// - The end value is written exactly on completion, whatever the curve.
//
// Order and re-entrancy: tweens update in creation order. Callbacks may create, kill, pause or play
// any tween, including their own; a tween killed during an update is not touched again, not even
// later in the same update. Update itself must not be called from a callback (refused, logged).
//
// Storage: tween records live in a pooled array that is reused (no heap allocation per tween beyond
// what its callbacks need). Ids are interned: each distinct id is stored once, for the manager's
// life, and indexed, so SetId and Kill(id) cost one lookup and Kill the number of tweens it stops.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/InlineFunction.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace rt {

namespace detail {

// The value types a tween can drive, converted to and from the four floats a record stores.
template <class V>
struct TweenValue;
template <>
struct TweenValue<float> {
  static glm::vec4 ToVec4(float v) { return {v, 0, 0, 0}; }
  static float FromVec4(const glm::vec4& v) { return v.x; }
};
template <>
struct TweenValue<glm::vec2> {
  static glm::vec4 ToVec4(glm::vec2 v) { return {v, 0, 0}; }
  static glm::vec2 FromVec4(const glm::vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValue<glm::vec3> {
  static glm::vec4 ToVec4(glm::vec3 v) { return {v, 0}; }
  static glm::vec3 FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValue<glm::vec4> {
  static glm::vec4 ToVec4(glm::vec4 v) { return v; }
  static glm::vec4 FromVec4(const glm::vec4& v) { return v; }
};
template <>
struct TweenValue<Color> {
  static glm::vec4 ToVec4(Color c) { return c.ToVec4(); }
  static Color FromVec4(const glm::vec4& v) { return Color::FromVec4(v); }
};

template <class V>
concept Tweenable = requires(V v, glm::vec4 w) {
  { TweenValue<V>::ToVec4(v) } -> std::same_as<glm::vec4>;
  { TweenValue<V>::FromVec4(w) } -> std::same_as<V>;
};

// Getter and setter in stored form. `target` is the tween's typed target, or null without one.
using TweenGetter = InlineFunction<glm::vec4(Object* target)>;

// The setter, called on every update; small setters (a lambda capturing a pointer or two, a member
// pointer) are kept inline.
using TweenSetter = InlineFunction<void(Object*, const glm::vec4&)>;

// Everything a new tween is made of; the typed starters fill it in.
struct TweenParams {
  TweenGetter get;           // reads the start value; may be empty when `hasFrom`
  TweenSetter set;           // empty for a delayed call
  Object* target = nullptr;  // handed to get/set while it lives; its destruction ends the tween
  glm::vec4 from{0};         // the start value when `hasFrom`
  glm::vec4 end{0};
  bool hasFrom = false;
  // Euler angles in degrees: an absolute end turns each axis the short way (at most 180 degrees).
  bool shortestAngles = false;
  // Its clock, and its seconds: negative or non-finite ones are refused and taken as 0.
  TweenDuration duration = GameSeconds{0};
};

}  // namespace detail

class TweenManager final : public FrameSystem {
 public:
  TweenManager();
  ~TweenManager() override;  // drops every tween without completing it
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // ---- Starters. `duration` (GameSeconds or RealSeconds) also chooses the tween's clock.
  // clang-format off

  // Tweens the value `get()` returns to `end`, writing each value through `set(value)`. The closures
  // must stay valid while the tween runs: capture a component and SetLink it, or use a typed target.
  template <class Get, class Set, class V = std::decay_t<std::invoke_result_t<Get&>>>
    requires detail::Tweenable<V> && std::invocable<Set&, V>
  Tween To(Get get, Set set, std::type_identity_t<V> end, TweenDuration duration);

  // Typed target: `get(target)` and `set(target, value)` (member pointers work), called only while
  // `target` lives; its destruction ends the tween quietly.
  template <class T, class Get, class Set, class V = std::decay_t<std::invoke_result_t<Get&, T&>>>
    requires std::derived_from<T, Object> && detail::Tweenable<V> && std::invocable<Set&, T&, V>
  Tween To(T& target, Get get, Set set, std::type_identity_t<V> end, TweenDuration duration);

  // From an explicit start value, without reading one.
  template <class V, class Set>
    requires detail::Tweenable<V> && std::invocable<Set&, V>
  Tween FromTo(V from, std::type_identity_t<V> to, TweenDuration duration, Set set);
  template <class T, class V, class Set>
    requires std::derived_from<T, Object> && detail::Tweenable<V> && std::invocable<Set&, T&, V>
  Tween FromTo(T& target, V from, std::type_identity_t<V> to, TweenDuration duration, Set set);

  // clang-format on
  // Calls `fn` once after `delay` of its clock. A tween in every other respect: it has an id, can be
  // paused and killed; `fn` is its completion callback. As timers do, a negative delay runs at the
  // next update.
  Tween DelayedCall(TweenDuration delay, std::function<void()> fn);

  // The low-level starter the typed ones build on.
  Tween Add(detail::TweenParams&& params);

  // ---- Queries that act on many; each returns how many tweens it stopped. None of them completes.
  int Kill(std::string_view id);         // every tween and delayed call of that id (indexed, no scan)
  int KillTarget(const Object& object);  // every tween whose target or link is `object` (a scan)
  // Runs every live tween of that id at `rate` times its clock (0 holds it where it is, 2 doubles
  // it), from the next update on; tweens made later start at 1. Returns how many it set; a rate
  // that is negative or not finite is refused with an error line.
  int SetRate(std::string_view id, double rate);

  std::size_t LiveCount() const;  // tweens and delayed calls that have not ended

  // Advances every live tween by the delta of its clock. Called by the world once per frame.
  void Update(double gameDelta, double realDelta) override;

 private:
  friend class Tween;
  struct Record;
  // One entry of the id index: open addressing with linear probing over the interned ids, which
  // are kept for the manager's life (a set bounded by the names the app gives its tweens), so
  // linking and killing never insert or erase entries once an id has been seen.
  struct IdEntry {
    std::uint32_t hash = 0;
    std::uint32_t id = 0;  // interned id (index into idNames_ and idHeads_, + 1); 0 for an empty entry
  };
  static constexpr std::uint32_t kChunkShift = 8;  // 256 records per chunk

  static TweenManager* FromSerial(std::uint32_t serial);
  Record* Resolve(const Tween& handle);  // the live record the handle names, or null
  Record& At(std::uint32_t slot);
  Record& Allocate();
  void Step(Record& r, double dt);
  void Begin(Record& r, Object* target);
  bool Write(Record& r, Object* target, const glm::vec4& value);  // false when a callback ended it
  void End(Record& r);  // marks it dead (not completed); its record is reused after the update
  void LinkId(Record& r, std::string_view id);
  void UnlinkId(Record& r);
  std::uint32_t FindId(std::string_view id, std::uint32_t hash) const;  // interned id, or 0
  std::uint32_t Intern(std::string_view id);
  void GrowIdIndex();
  std::string Describe(std::uint32_t id) const;  // "\"name\"", or "(no id)" for 0
  void Compact();
  void Release(Record& r);
  bool RefuseAfterStart(const Record& r, std::string_view what) const;
  void LogRefusal(std::uint32_t id, std::string_view what) const;

  std::uint32_t serial_;
  std::vector<std::unique_ptr<Record[]>> chunks_;  // records never move
  std::vector<Record*> free_;
  std::vector<Record*> live_;  // in creation order; dead ones until the next compaction
  std::size_t deadCount_ = 0;
  std::vector<Record*> released_;     // scratch of Compact
  std::vector<IdEntry> ids_;          // power-of-two size, at most half full
  std::vector<std::string> idNames_;  // by interned id - 1
  std::vector<Record*> idHeads_;      // by interned id - 1: its most recent record; others linked from it
  bool updating_ = false;
};

// ---- Template definitions
// clang-format off

template <class Get, class Set, class V>
  requires detail::Tweenable<V> && std::invocable<Set&, V>
Tween TweenManager::To(Get get, Set set, std::type_identity_t<V> end, TweenDuration duration) {
  detail::TweenParams params;
  params.get = [get = std::move(get)](Object*) mutable { return detail::TweenValue<V>::ToVec4(get()); };
  params.set = [set = std::move(set)](Object*, const glm::vec4& v) mutable {
    set(detail::TweenValue<V>::FromVec4(v));
  };
  params.end = detail::TweenValue<V>::ToVec4(end);
  params.duration = duration;
  return Add(std::move(params));
}

template <class T, class Get, class Set, class V>
  requires std::derived_from<T, Object> && detail::Tweenable<V> && std::invocable<Set&, T&, V>
Tween TweenManager::To(T& target, Get get, Set set, std::type_identity_t<V> end, TweenDuration duration) {
  detail::TweenParams params;
  params.get = [get = std::move(get)](Object* o) mutable {
    return detail::TweenValue<V>::ToVec4(std::invoke(get, static_cast<T&>(*o)));
  };
  params.set = [set = std::move(set)](Object* o, const glm::vec4& v) mutable {
    std::invoke(set, static_cast<T&>(*o), detail::TweenValue<V>::FromVec4(v));
  };
  params.target = &target;
  params.end = detail::TweenValue<V>::ToVec4(end);
  params.duration = duration;
  return Add(std::move(params));
}

template <class V, class Set>
  requires detail::Tweenable<V> && std::invocable<Set&, V>
Tween TweenManager::FromTo(V from, std::type_identity_t<V> to, TweenDuration duration, Set set) {
  detail::TweenParams params;
  params.set = [set = std::move(set)](Object*, const glm::vec4& v) mutable {
    set(detail::TweenValue<V>::FromVec4(v));
  };
  params.from = detail::TweenValue<V>::ToVec4(from);
  params.hasFrom = true;
  params.end = detail::TweenValue<V>::ToVec4(to);
  params.duration = duration;
  return Add(std::move(params));
}

template <class T, class V, class Set>
  requires std::derived_from<T, Object> && detail::Tweenable<V> && std::invocable<Set&, T&, V>
Tween TweenManager::FromTo(T& target, V from, std::type_identity_t<V> to, TweenDuration duration, Set set) {
  detail::TweenParams params;
  params.set = [set = std::move(set)](Object* o, const glm::vec4& v) mutable {
    std::invoke(set, static_cast<T&>(*o), detail::TweenValue<V>::FromVec4(v));
  };
  params.target = &target;
  params.from = detail::TweenValue<V>::ToVec4(from);
  params.hasFrom = true;
  params.end = detail::TweenValue<V>::ToVec4(to);
  params.duration = duration;
  return Add(std::move(params));
}

// clang-format on
}  // namespace rt
