#pragma once
// Timed routines: C++20 coroutines started on a component and resumed by the frame loop.
//
//   TimedRoutine Blink(Ref<Image> img) {
//     co_await Wait(GameSeconds{0.3});      // scaled time: stands still while the time scale is 0
//     co_await Wait(RealSeconds{0.3});      // real time
//     co_await NextFrame();                 // the next frame's routine phase
//     co_await EndOfFrame();                // after rendering, this frame
//     co_await WaitUntil([&] { return done; });  // tested every frame
//   }
//   component.StartRoutine(Blink(img));
//
// A routine ends when it returns, when it is stopped, when its component is deactivated or
// destroyed. Its frame (locals included) is destroyed then, never while it runs: a routine that
// stops itself or deactivates its own object finishes its current step and ends at its next wait.
// Capture Ref<T> for anything the routine does not own, and check it after each wait.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/StdCompat.h"

namespace rt {

class Component;
class RoutineRunner;

namespace detail {
enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Condition };

struct RoutineRecord;

struct RoutinePromise;
}  // namespace detail

class TimedRoutine {
 public:
  using promise_type = detail::RoutinePromise;
  using Handle = coro::coroutine_handle<promise_type>;

  explicit TimedRoutine(Handle h) : handle_(h) {}
  TimedRoutine(TimedRoutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  TimedRoutine& operator=(TimedRoutine&&) = delete;
  TimedRoutine(const TimedRoutine&) = delete;
  ~TimedRoutine() {
    if (handle_) handle_.destroy();  // never started
  }

 private:
  friend class RoutineRunner;
  Handle Release() { return std::exchange(handle_, {}); }
  Handle handle_;
};

// A handle to a started routine; empty once it has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;

 private:
  friend class RoutineRunner;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineRecord> r) : record_(std::move(r)) {}
  std::weak_ptr<detail::RoutineRecord> record_;
};

namespace detail {
struct RoutineRecord {
  TimedRoutine::Handle handle;
  Component* owner = nullptr;  // valid while the record is live: routines end before their owner
  WaitKind wait = WaitKind::None;
  double until = 0;        // GameTime / RealTime
  std::int64_t frame = 0;  // NextFrame: resume in a later frame than this
  std::function<bool()> condition;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

struct RoutinePromise {
  RoutineRecord* record = nullptr;
  TimedRoutine get_return_object() { return TimedRoutine(TimedRoutine::Handle::from_promise(*this)); }
  coro::suspend_always initial_suspend() noexcept { return {}; }
  coro::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
};

// Awaitable that records what the routine waits for and suspends it.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedRoutine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter Wait(GameSeconds s) { return {detail::WaitKind::GameTime, s.value, {}}; }
inline detail::WaitAwaiter Wait(RealSeconds s) { return {detail::WaitKind::RealTime, s.value, {}}; }
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0, {}}; }
inline detail::WaitAwaiter EndOfFrame() { return {detail::WaitKind::EndOfFrame, 0, {}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {detail::WaitKind::Condition, 0, std::move(condition)};
}

// Owned by the world; resumes routines whose waits are over.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  RoutineHandle Start(Component& owner, TimedRoutine routine);
  void Stop(const RoutineHandle& handle);
  void StopAllOf(const Component& owner);

  void ResumeDue();           // time, next-frame and condition waits
  void ResumeEndOfFrame();    // end-of-frame waits
  std::size_t Count() const;  // routines that have not ended

 private:
  void Resume(detail::RoutineRecord& r);
  void StopRecord(detail::RoutineRecord& r);
  void Compact();

  std::vector<std::shared_ptr<detail::RoutineRecord>> records_;
};

}  // namespace rt
