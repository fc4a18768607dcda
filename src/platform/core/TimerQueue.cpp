#include "platform/core/TimerQueue.h"

#include <algorithm>

namespace rt {

struct TimerQueue::Node final : detail::DisposableNode {
  std::function<void()> fn;
  double period = -1;  // < 0: one-shot
  bool cancelled = false;
  void Dispose() override {
    cancelled = true;
    fn = nullptr;
  }
};

TimerQueue::~TimerQueue() {
  for (auto& heap : heaps_) {
    while (!heap.empty()) {
      heap.top().node->Release();
      heap.pop();
    }
  }
}

Subscription TimerQueue::After(TimeKind kind, double delay, std::function<void()> fn) {
  return Add(kind, delay, -1, std::move(fn));
}

Subscription TimerQueue::Every(TimeKind kind, double firstDelay, double period, std::function<void()> fn) {
  return Add(kind, firstDelay, std::max(0.0, period), std::move(fn));
}

Subscription TimerQueue::Add(TimeKind kind, double delay, double period, std::function<void()> fn) {
  auto* node = new Node;
  node->fn = std::move(fn);
  node->period = period;
  node->Retain();  // the queue's reference
  const int i = kind == TimeKind::Game ? 0 : 1;
  heaps_[i].push({now_[i] + std::max(0.0, delay), nextSeq_++, node});
  return Subscription(node);
}

void TimerQueue::Run() {
  const std::uint64_t cutoff = nextSeq_;
  RunHeap(0, cutoff);
  RunHeap(1, cutoff);
}

void TimerQueue::RunHeap(int index, std::uint64_t cutoff) {
  Heap& heap = heaps_[index];
  std::vector<Entry> later;  // due now but scheduled during this run
  // Within kTimeEpsilon counts as due: sums of frame deltas land a hair short of a delay.
  while (!heap.empty() && heap.top().due <= now_[index] + kTimeEpsilon) {
    Entry e = heap.top();
    heap.pop();
    if (e.node->cancelled) {
      e.node->Release();
      continue;
    }
    if (e.seq >= cutoff) {
      later.push_back(e);
      continue;
    }
    if (e.node->period >= 0) {
      heap.push({e.due + e.node->period, nextSeq_++, e.node});
      auto fn = e.node->fn;  // copy: the callback may dispose its own timer
      fn();
    } else {
      auto fn = std::move(e.node->fn);
      e.node->cancelled = true;
      e.node->Release();
      fn();
    }
  }
  for (auto& e : later) heap.push(e);
}

}  // namespace rt
