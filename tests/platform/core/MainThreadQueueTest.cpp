#include "platform/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Posts to the queue when destroyed, as work that owns a subscription's last state may.
struct PostsWhenDestroyed {
  std::shared_ptr<rt::MainThreadQueue> queue;
  std::shared_ptr<int> reposts;
  PostsWhenDestroyed(std::shared_ptr<rt::MainThreadQueue> q, std::shared_ptr<int> r)
      : queue(std::move(q)), reposts(std::move(r)) {}
  PostsWhenDestroyed(const PostsWhenDestroyed&) = default;
  ~PostsWhenDestroyed() {
    if (queue && reposts.use_count() == 2) {  // the last copy: the one the queue held
      ++*reposts;
      queue->Post([] {});
    }
  }
};

TEST(MainThreadQueue, RunsWorkInPostOrderAndLaterPostsAtTheNextDrain) {
  auto queue = std::make_shared<rt::MainThreadQueue>();
  std::vector<int> order;
  queue->Post([&] {
    order.push_back(1);
    queue->Post([&] { order.push_back(3); });
  });
  queue->Post([&] { order.push_back(2); });
  queue->Drain();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  queue->Drain();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, ClosingDropsPendingWorkEvenWhenItsDestructionPosts) {
  // Destroying the dropped work under the queue's lock would deadlock on that post.
  auto queue = std::make_shared<rt::MainThreadQueue>();
  auto reposts = std::make_shared<int>(0);
  bool ran = false;
  queue->Post([&ran, guard = PostsWhenDestroyed(queue, reposts)] { ran = true; });
  queue->Close();
  EXPECT_EQ(*reposts, 1);
  queue->Drain();
  EXPECT_FALSE(ran);
}

}  // namespace
