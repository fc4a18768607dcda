#pragma once
// The simulated primary network's own thread, on which it calls its event handlers, as a real SDK
// does. Work runs in the order it was posted. WaitIdle lets the frame loop settle every event of
// the previous frame before the main-thread queue is drained, so a run repeats exactly while the
// handlers still run concurrently with the main thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace rt::adsim {

class NetworkThread {
 public:
  static NetworkThread& Get();  // started at the first use; joined at process exit

  NetworkThread();
  ~NetworkThread();
  NetworkThread(const NetworkThread&) = delete;
  NetworkThread& operator=(const NetworkThread&) = delete;

  void Post(std::function<void()> work);
  void WaitIdle();  // returns once everything posted so far has run

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace rt::adsim
