/*
 * Runs posted work in order, either on a thread of its own or, when an event loop was installed,
 * as tasks of that loop. Post fills the queue in both modes; Run empties it on the thread,
 * RunQueued on the caller's side.
 */
#include "platform/ads_sim/NetworkThread.h"

namespace rt::adsim {

namespace {
NetworkThread::EventLoop& InstalledLoop() {
  static NetworkThread::EventLoop loop;
  return loop;
}
}  // namespace

NetworkThread& NetworkThread::Get() {
  // The loop is copied here once, so a later UseEventLoop does not affect this instance.
  static NetworkThread thread(InstalledLoop());
  return thread;
}

void NetworkThread::UseEventLoop(EventLoop loop) { InstalledLoop() = std::move(loop); }

NetworkThread::NetworkThread(EventLoop loop) : loop_(std::move(loop)) {
  if (!loop_) thread_ = std::thread([this] { Run(); });
}

NetworkThread::~NetworkThread() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void NetworkThread::Post(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
  }
  if (!loop_) {
    wake_.notify_one();
  } else if (!scheduled_) {
    // One pending task is enough for any number of posts, since it empties the whole queue.
    scheduled_ = true;
    loop_([this] {
      scheduled_ = false;
      RunQueued();
    });
  }
}

void NetworkThread::WaitIdle() {
  if (loop_) return RunQueued();
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void NetworkThread::RunQueued() {
  // Work posted by the work run here runs in this call too, as the thread would run it next.
  while (!queue_.empty()) {
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    work();
  }
}

void NetworkThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Checking the queue rather than stopping_ lets work posted before destruction still run.
    if (queue_.empty()) return;  // stopping, with nothing left
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    // Set under the same lock as the pop, so WaitIdle cannot see an empty queue while the work is
    // still running.
    busy_ = true;
    lock.unlock();
    work();
    work = nullptr;  // destroyed off the lock, like the work itself
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace rt::adsim
