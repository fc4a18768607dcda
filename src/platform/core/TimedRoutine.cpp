#include "platform/core/TimedRoutine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace rt {

bool RoutineHandle::IsRunning() const {
  auto r = record_.lock();
  return r && !r->finished;
}

namespace detail {

void RoutinePromise::unhandled_exception() {
  Log::Error("timed routine: unhandled exception; routines must not throw");
  std::terminate();
}

void WaitAwaiter::await_suspend(TimedRoutine::Handle h) {
  RoutineRecord& r = *h.promise().record;
  r.wait = kind;
  switch (kind) {
    case WaitKind::GameTime:
      r.until = Time::GameTime() + seconds;
      break;
    case WaitKind::RealTime:
      r.until = Time::RealTime() + seconds;
      break;
    case WaitKind::NextFrame:
      r.frame = Time::FrameCount();
      break;
    case WaitKind::Condition:
      r.condition = std::move(condition);
      break;
    case WaitKind::EndOfFrame:
    case WaitKind::None:
      break;
  }
}

}  // namespace detail

RoutineRunner::~RoutineRunner() {
  for (auto& r : records_)
    if (r->handle) r->handle.destroy();
}

RoutineHandle RoutineRunner::Start(Component& owner, TimedRoutine routine) {
  auto record = std::make_shared<detail::RoutineRecord>();
  record->handle = routine.Release();
  record->owner = &owner;
  record->handle.promise().record = record.get();
  records_.push_back(record);
  RoutineHandle handle(record);
  Resume(*record);
  return handle;
}

void RoutineRunner::Resume(detail::RoutineRecord& r) {
  r.wait = detail::WaitKind::None;
  r.condition = nullptr;
  r.running = true;
  r.handle.resume();
  r.running = false;
  if (r.handle.done() || r.stopRequested) StopRecord(r);
}

void RoutineRunner::StopRecord(detail::RoutineRecord& r) {
  if (r.finished) return;
  if (r.running) {  // ends at its next suspension
    r.stopRequested = true;
    return;
  }
  r.finished = true;
  r.condition = nullptr;
  auto h = std::exchange(r.handle, {});
  if (h) h.destroy();
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
  if (auto r = handle.record_.lock()) StopRecord(*r);
}

void RoutineRunner::StopAllOf(const Component& owner) {
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (records_[i]->owner == &owner) StopRecord(*records_[i]);
}

void RoutineRunner::ResumeDue() {
  const double game = Time::GameTime(), real = Time::RealTime();
  const std::int64_t frame = Time::FrameCount();
  // Routines started during this pass have already run their first step; only look at older ones.
  const std::size_t n = records_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto record = records_[i];  // keep alive: a resumed routine may start others
    auto& r = *record;
    if (r.finished || r.running) continue;
    bool due = false;
    switch (r.wait) {
      case detail::WaitKind::GameTime:
        due = game + kTimeEpsilon >= r.until;
        break;
      case detail::WaitKind::RealTime:
        due = real + kTimeEpsilon >= r.until;
        break;
      case detail::WaitKind::NextFrame:
        due = frame > r.frame;
        break;
      case detail::WaitKind::Condition:
        due = r.condition && r.condition();
        break;
      case detail::WaitKind::EndOfFrame:
      case detail::WaitKind::None:
        break;
    }
    if (due && !r.finished) Resume(r);
  }
  Compact();
}

void RoutineRunner::ResumeEndOfFrame() {
  const std::size_t n = records_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto record = records_[i];
    if (!record->finished && !record->running && record->wait == detail::WaitKind::EndOfFrame)
      Resume(*record);
  }
  Compact();
}

std::size_t RoutineRunner::Count() const {
  return static_cast<std::size_t>(
      std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished; }));
}

void RoutineRunner::Compact() {
  std::erase_if(records_, [](const auto& r) { return r->finished; });
}

}  // namespace rt
