#pragma once
// Timers on game time and on real time: one-shot delays and fixed-period intervals. The frame loop
// runs them once per frame (after the per-frame hooks). A timer scheduled while timers are running
// fires at the earliest in the next frame, so a zero-period interval fires once per frame.

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Subscription.h"

namespace rt {

class TimerQueue {
 public:
  TimerQueue() = default;
  TimerQueue(const TimerQueue&) = delete;
  TimerQueue& operator=(const TimerQueue&) = delete;
  ~TimerQueue();

  // Calls `fn` once, `delay` seconds of the given clock from now (now = that clock's time this frame).
  Subscription After(TimeKind kind, double delay, std::function<void()> fn);
  // Calls `fn` every `period` seconds, first after `firstDelay`; a period of 0 means every frame.
  Subscription Every(TimeKind kind, double firstDelay, double period, std::function<void()> fn);

  void SetNow(double gameNow, double realNow) {
    now_[0] = gameNow;
    now_[1] = realNow;
  }
  void Run();  // fires what is due at the current times
  std::size_t PendingCount() const { return heaps_[0].size() + heaps_[1].size(); }

 private:
  struct Node;
  struct Entry {
    double due;
    std::uint64_t seq;
    Node* node;
    bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  using Heap = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;

  Subscription Add(TimeKind kind, double delay, double period, std::function<void()> fn);
  void RunHeap(int index, std::uint64_t cutoff);

  Heap heaps_[2];  // [game, real]
  double now_[2] = {0, 0};
  std::uint64_t nextSeq_ = 0;
};

}  // namespace rt
