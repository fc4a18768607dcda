#pragma once
// The one door from other threads into the main thread: work posted here runs in the frame loop
// (after the timers), in the order it was posted. Other threads hold it by shared_ptr so a post
// after the world is gone is harmless (the work is dropped).

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace rt {

class MainThreadQueue {
 public:
  void Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (!closed_) pending_.push_back(std::move(work));
  }

  // Runs what was posted before this call; work posted meanwhile waits for the next drain.
  void Drain() {
    {
      std::lock_guard lock(mutex_);
      running_.swap(pending_);
    }
    for (auto& work : running_) work();
    running_.clear();
  }

  // Drops what is pending and refuses later posts. The dropped work is destroyed outside the lock:
  // destroying it may post (and would otherwise deadlock).
  void Close() {
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(pending_);
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;  // touched by the main thread only
  bool closed_ = false;
};

}  // namespace rt
