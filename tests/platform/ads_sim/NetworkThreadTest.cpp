// The primary network's worker: its own thread, or the host's event loop where the program has no
// threads (the browser's page). Either way work runs once, in the order it was posted, and WaitIdle
// returns with all of it done.

#include "platform/ads_sim/NetworkThread.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using rt::adsim::NetworkThread;

TEST(NetworkThread, OwnThreadRunsWorkInOrderOffTheCallersThread) {
  NetworkThread network;
  std::vector<int> ran;
  std::thread::id where;
  for (int i = 0; i < 5; ++i)
    network.Post([&, i] {
      ran.push_back(i);
      where = std::this_thread::get_id();
    });
  network.WaitIdle();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_NE(where, std::this_thread::get_id());
}

TEST(NetworkThread, OnAnEventLoopWorkRunsAsOneTaskOrAtWaitIdle) {
  std::vector<std::function<void()>> tasks;  // the host's event loop, run by hand
  NetworkThread network([&](std::function<void()> task) { tasks.push_back(std::move(task)); });
  std::string ran;
  network.Post([&] { ran += "a"; });
  network.Post([&] {
    ran += "b";
    network.Post([&] { ran += "c"; });  // posted by a handler: runs after it, in the same turn
  });
  EXPECT_EQ(ran, "");  // nothing runs inside Post
  ASSERT_EQ(tasks.size(), 1u);
  tasks[0]();
  EXPECT_EQ(ran, "abc");

  network.Post([&] { ran += "d"; });
  ASSERT_EQ(tasks.size(), 2u);
  network.WaitIdle();  // the frame settles the previous frame's events before its task comes
  EXPECT_EQ(ran, "abcd");
  tasks[1]();  // the task finds nothing left
  EXPECT_EQ(ran, "abcd");
  network.Post([&] { ran += "e"; });
  EXPECT_EQ(tasks.size(), 3u);  // a new task once the last one has run
}

}  // namespace
