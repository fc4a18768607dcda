#pragma once
// The simulated primary network's own thread, on which it calls its event handlers, as a real SDK
// does. Work runs in the order it was posted. WaitIdle lets the frame loop settle every event of
// the previous frame before the main-thread queue is drained, so a run repeats exactly while the
// handlers still run concurrently with the main thread.
//
// Where the program has no threads (a browser page without cross-origin isolation), the network's
// "any thread" is the host's event loop instead: the program installs a scheduler before the first
// use, posted work runs as a task of that loop, and WaitIdle runs what is still queued at once. The
// handlers then reach the app through the same main-thread door as from the thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace rt::adsim {

class NetworkThread {
 public:
  // Runs `task` later, on the program's one thread (the browser's event loop).
  using EventLoop = std::function<void(std::function<void()> task)>;

  static NetworkThread& Get();  // started at the first use; joined at process exit
  // Makes Get()'s network run on `loop` instead of a thread of its own; only before its first use.
  static void UseEventLoop(EventLoop loop);

  explicit NetworkThread(EventLoop loop = {});  // no loop: a thread of its own
  ~NetworkThread();
  NetworkThread(const NetworkThread&) = delete;
  NetworkThread& operator=(const NetworkThread&) = delete;

  void Post(std::function<void()> work);
  void WaitIdle();  // returns once everything posted so far has run

 private:
  void Run();
  void RunQueued();  // event-loop mode: everything queued, in order, on the calling thread

  EventLoop loop_;
  bool scheduled_ = false;  // event-loop mode: a task to run the queue is pending
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace rt::adsim
