/*
 * Checks the operators that stand between a source and a callback: filtering, mapping, pairing,
 * counting, delaying, moving to the main thread and ending with a component. Values come from
 * event streams, from reactive values, or from ThreadedSource, which emits on a worker thread.
 * Tests that involve time step a world by hand, so each delivery falls in a known frame; others
 * run without a world or let a subscription outlive it. Many also count the source's subscribers
 * or the living copies of captured state, to show that a finished chain holds on to nothing.
 */
#include "platform/rx/Observable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/rx/EventStream.h"
#include "platform/rx/ReactiveValue.h"
#include "platform/rx/Rx.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

namespace {

using rt::EventStream;
using rt::GameSeconds;
using rt::Observable;
using rt::ReactiveValue;
using rt::Subscription;

TEST(Observable, OperatorsComposeOverAStream) {
  EventStream<int> stream;
  std::vector<std::pair<std::string, std::string>> seen;
  // Of 1 to 10 the even values become 20, 40, 60 and so on, and Pairwise joins each with the one
  // before it. The second pair is complete at value 6, so 8 and 10 find no subscriber.
  auto sub = stream.AsObservable()
                 .Filter([](int v) { return v % 2 == 0; })
                 .Select([](int v) { return std::to_string(v * 10); })
                 .Pairwise()
                 .Take(2)
                 .Subscribe([&](const std::pair<std::string, std::string>& p) { seen.push_back(p); });
  for (int i = 1; i <= 10; ++i) stream.Publish(i);
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(seen, (std::vector<P>{{"20", "40"}, {"40", "60"}}));
  EXPECT_EQ(stream.SubscriberCount(), 0u) << "Take(2) let go of the source after its second value";
}

TEST(Observable, EachSubscriptionHasItsOwnState) {
  EventStream<int> stream;
  // Only describes the chain. Pairwise's previous value and Take's count are made anew by each
  // Subscribe, so the second subscriber, who joins after 1, starts with the pair 2, 3.
  auto pairs = stream.AsObservable().Pairwise().Take(1);
  std::vector<std::pair<int, int>> first, second;
  auto a = pairs.Subscribe([&](const std::pair<int, int>& p) { first.push_back(p); });
  stream.Publish(1);
  auto b = pairs.Subscribe([&](const std::pair<int, int>& p) { second.push_back(p); });
  stream.Publish(2);
  stream.Publish(3);
  EXPECT_EQ(first, (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_EQ(second, (std::vector<std::pair<int, int>>{{2, 3}}));
}

TEST(Observable, TakeEndsAtItsCountWhereverTheValuesComeFrom) {
  struct Row {
    const char* name;
    int count;
    std::vector<int> expected;
  };
  // The source delivers 7 at subscription (a reactive value), then 8 and 9.
  const Row rows[] = {
      {"zero takes nothing", 0, {}},
      {"one is satisfied inside Subscribe", 1, {7}},
      {"two", 2, {7, 8}},
      {"more than there are", 5, {7, 8, 9}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ReactiveValue<int> v = 7;
    std::vector<int> seen;
    // The reactive value delivers 7 while Subscribe is still running. With a count of 1 the chain
    // has to end before the caller has any handle to it.
    auto sub = v.AsObservable().Take(row.count).Subscribe([&](int x) { seen.push_back(x); });
    v.Set(8);
    v.Set(9);
    EXPECT_EQ(seen, row.expected);
    // The chain has ended when the count was reached: 2 of 3 possible values lets go of the
    // source, while 5 is never reached and leaves one subscriber.
    const bool finished = static_cast<std::size_t>(row.count) <= row.expected.size();
    EXPECT_EQ(v.SubscriberCount(), finished ? 0u : 1u);
  }
}

TEST(Observable, TakeSubscriptionCanBeDisposedFromItsOwnCallback) {
  EventStream<int> stream;
  std::vector<int> seen;
  // Declared on its own so that the callback can refer to it. It is assigned before the first
  // publish, when the callback first needs it.
  Subscription sub;
  sub = stream.AsObservable().Take(3).Subscribe([&](int x) {
    seen.push_back(x);
    sub.Dispose();
  });
  stream.Publish(1);
  stream.Publish(2);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_EQ(stream.SubscriberCount(), 0u);
}

TEST(Observable, DoOnSubscribeRunsAtEverySubscriptionBeforeTheSource) {
  ReactiveValue<int> v = 1;
  std::vector<std::string> journal;
  auto observed = v.AsObservable().DoOnSubscribe([&] { journal.push_back("subscribed"); });
  auto a = observed.Subscribe([&](int x) { journal.push_back(std::string("a") + std::to_string(x)); });
  auto b = observed.Subscribe([&](int x) { journal.push_back(std::string("b") + std::to_string(x)); });
  // The hook runs once for each subscriber, and before the value that the reactive value hands
  // over during Subscribe.
  EXPECT_EQ(journal, (std::vector<std::string>{"subscribed", "a1", "subscribed", "b1"}));
}

TEST(Observable, DefaultObservableNeverDeliversAndEmptyCallbacksAreRefused) {
  test::LogCapture log;
  Observable<int> never;
  EXPECT_TRUE(never.Subscribe([](int) { FAIL(); }).IsEmpty());
  EventStream<int> stream;
  // Refused even though the chain has a source and an operator; the filter does not hide the empty
  // callback.
  EXPECT_TRUE(stream.AsObservable().Filter([](int) { return true; }).Subscribe(nullptr).IsEmpty());
  EXPECT_TRUE(log.TakeError("Observable::Subscribe: the callback is empty"));
}

TEST(Observable, DelayAndMainThreadNeedAWorld) {
  test::LogCapture log;
  EventStream<int> stream;
  int calls = 0;
  // Delay needs a world to time each value, and the error is there once a value has been
  // published. ObserveOnMainThread below already fails at subscription and returns an empty
  // handle.
  auto delayed = stream.AsObservable().Delay(GameSeconds{0.1}).Subscribe([&](int) { ++calls; });
  stream.Publish(1);
  EXPECT_TRUE(log.TakeError("Observable::Delay: no world exists"));
  auto queued = stream.AsObservable().ObserveOnMainThread().Subscribe([&](int) { ++calls; });
  EXPECT_TRUE(queued.IsEmpty());
  EXPECT_TRUE(log.TakeError("Observable::ObserveOnMainThread: no world exists"));
  EXPECT_EQ(calls, 0);
}

TEST(Observable, SubscriptionsMayOutliveTheWorldTheyWereScheduledIn) {
  // Process-wide holders keep subscriptions across worlds (tests make one world per case).
  test::LogCapture log;
  EventStream<int> stream;
  int calls = 0;
  // Declared outside the block, so these handles are still held when the world is destroyed.
  Subscription delayed, timer, frames;
  {
    rt::World world(std::make_unique<rt::ManualClock>());
    delayed = stream.AsObservable().Delay(GameSeconds{1}).Subscribe([&](int) { ++calls; });
    stream.Publish(1);  // in flight when the world ends
    timer = rt::Rx::Timer(GameSeconds{1}).Subscribe([&](long) { ++calls; });
    frames = rt::Rx::EveryUpdate().Subscribe([&](long) { ++calls; });
    // Shorter than the one second that the delay and the timer wait, so only the frame
    // subscription fires, once.
    world.Step(0.1);
  }
  EXPECT_EQ(calls, 1) << "one frame ran";
  // The delayed chain is still subscribed to the stream, so the value reaches it, finds no world
  // and is dropped with an error.
  stream.Publish(2);
  EXPECT_TRUE(log.TakeError("Observable::Delay: no world exists"));
  // Disposing must work although the timers and frames behind these handles went away with the
  // world.
  delayed.Dispose();
  timer.Dispose();
  frames.Dispose();
  EXPECT_EQ(calls, 1);
}

// ---- In a world

class ObservableInWorld : public test::WorldFixture {};

TEST_F(ObservableInWorld, DelayDeliversInOrderAfterThatMuchGameTime) {
  EventStream<int> stream;
  std::vector<int> seen;
  // Each value waits on its own: 1 and 2 are due at 0.3, and 3, published at 0.1, at 0.4. The
  // steps reach 0.25, then 0.35, and 0.45 after the pause.
  auto sub = stream.AsObservable().Delay(GameSeconds{0.3}).Subscribe([&](int x) { seen.push_back(x); });
  stream.Publish(1);
  stream.Publish(2);
  Step(0.1);
  stream.Publish(3);
  Step(0.15);
  EXPECT_TRUE(seen.empty());
  Step(0.1);  // 0.35: the first two are due
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  // With the scale at zero the next step of a whole second adds no game time, so 3 keeps waiting.
  world().SetTimeScale(0);
  Step(1.0);
  EXPECT_EQ(seen, (std::vector<int>{1, 2})) << "game time stood still";
  world().SetTimeScale(1);
  Step(0.1);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(ObservableInWorld, DisposingDelayDropsValuesInFlight) {
  EventStream<int> stream;
  std::vector<int> seen;
  auto sub = stream.AsObservable().Delay(GameSeconds{0.2}).Subscribe([&](int x) { seen.push_back(x); });
  stream.Publish(1);
  Step(0.25);
  stream.Publish(2);
  stream.Publish(3);
  // Value 1 has been delivered by now, while 2 and 3 still wait for their time and must not
  // arrive.
  sub.Dispose();
  Step(1.0);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_EQ(world().Timers().PendingCount(), 0u);
}

TEST_F(ObservableInWorld, DelayedCallbackMayDisposeItsSubscription) {
  EventStream<int> stream;
  std::vector<int> seen;
  Subscription sub;
  sub = stream.AsObservable().Delay(GameSeconds{0.1}).Subscribe([&](int x) {
    seen.push_back(x);
    sub.Dispose();
  });
  stream.Publish(1);
  stream.Publish(2);
  // Both values are due in this one step, so disposing in the first call has to hold back the
  // second within the same frame.
  Step(0.2);
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST_F(ObservableInWorld, ObserveOnMainThreadDefersToTheFrameLoopEvenOnTheMainThread) {
  EventStream<int> stream;
  std::vector<int> seen;
  auto sub = stream.AsObservable().ObserveOnMainThread().Subscribe([&](int x) { seen.push_back(x); });
  stream.Publish(1);
  stream.Publish(2);
  // The publisher is already on the main thread, yet the value is queued, so callbacks run in the
  // frame loop whatever thread published.
  EXPECT_TRUE(seen.empty()) << "not inside Publish";
  Step(0.016);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(ObservableInWorld, ObserveOnMainThreadDropsQueuedValuesOnceDisposed) {
  EventStream<int> stream;
  std::vector<int> seen;
  Subscription sub;
  sub = stream.AsObservable().ObserveOnMainThread().Subscribe([&](int x) {
    seen.push_back(x);
    sub.Dispose();  // from its own callback: the rest of the queue is dropped
  });
  stream.Publish(1);
  stream.Publish(2);
  stream.Publish(3);
  Step(0.016);
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

// A source on a worker thread, as an SDK with its own thread delivers events: the callback it is
// given is stored under a lock and called from whichever thread emits.
struct ThreadedSource {
  std::mutex mutex;
  // Guarded by the mutex. There is room for one callback, so a second subscription takes the place
  // of the first.
  std::function<void(const int&)> callback;

  Observable<int> AsObservable() {
    // The lambda keeps a pointer to the source, which must outlive its subscriptions.
    return Observable<int>::Create([this](std::function<void(const int&)> cb) {
      std::lock_guard lock(mutex);
      callback = std::move(cb);
      return Subscription::FromFunction([this] {
        // Taking the lock makes disposal wait for an Emit in progress, so the callback is not
        // running once Dispose returns.
        std::lock_guard relock(mutex);
        callback = nullptr;
      });
    });
  }
  void Emit(int v) {
    std::lock_guard lock(mutex);
    // Called with the lock held, and the mutex is not recursive. The callback must not emit or
    // dispose its subscription from inside this call; ObserveOnMainThread only queues the value
    // here.
    if (callback) callback(v);
  }
  void Drop() {
    // Declared before the lock and so destroyed after it is released. The callback's captured
    // state is thus let go outside the lock, on the thread that called Drop.
    std::function<void(const int&)> doomed;
    std::lock_guard lock(mutex);
    doomed.swap(callback);
  }
};

TEST_F(ObservableInWorld, ObserveOnMainThreadTakesValuesFromAnotherThread) {
  ThreadedSource source;
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> seen;
  bool allOnMain = true;
  auto sub = source.AsObservable().ObserveOnMainThread().Subscribe([&](int x) {
    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    seen.push_back(x);
  });
  constexpr int kCount = 2000;
  // Atomic because the worker sets it while the main thread polls it between frames.
  std::atomic<bool> done = false;
  std::thread worker([&] {
    for (int i = 0; i < kCount; ++i) source.Emit(i);
    done = true;
  });
  // Frames run while the worker emits; every value arrives, in order, on this thread.
  while (!done) Step(0.001);
  worker.join();
  // The worker may emit its last values after the loop's final frame has emptied the queue; one
  // more frame picks them up.
  Step(0.001);
  // The size is asserted first, because the loop below indexes that many elements.
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)], i);
  EXPECT_TRUE(allOnMain);
}

TEST_F(ObservableInWorld, CallbackLeftBehindByAWorkerIsReleasedOnTheMainThread) {
  // Captured state of main-thread code (handles, components) must never be destroyed elsewhere.
  struct Census {
    // Atomic, as a Marker may be copied or destroyed on the worker while the main thread has
    // others.
    std::atomic<int> live = 0;
    std::atomic<bool> offMain = false;
    // Set when the Census is made, so it has to be made on the main thread.
    std::thread::id main = std::this_thread::get_id();
  };
  struct Marker {
    Census* census;
    explicit Marker(Census* c) : census(c) { ++census->live; }
    Marker(const Marker& o) : census(o.census) { ++census->live; }
    ~Marker() {
      // Records a destruction on any other thread; the flag is never cleared, so one is enough to
      // fail the test.
      if (std::this_thread::get_id() != census->main) census->offMain = true;
      --census->live;
    }
  };
  Census census;
  ThreadedSource source;
  // Forever leaves no handle behind in the test, so only the source and the queued value can keep
  // the callback's state alive.
  source.AsObservable().ObserveOnMainThread().Subscribe([m = Marker(&census)](int) {}).Forever();
  std::thread worker([&] {
    source.Emit(1);
    source.Drop();  // the source lets go of its callback on its own thread
  });
  worker.join();
  // The source has dropped its callback on the worker, but the captured Marker is still there,
  // waiting for the main thread.
  EXPECT_EQ(census.live, 1);
  // This frame delivers the queued value and then releases the state.
  Step(0.016);
  EXPECT_EQ(census.live, 0);
  EXPECT_FALSE(census.offMain);
}

TEST(Observable, WorldEndingWithValuesQueuedReleasesThem) {
  // Queued values own the subscription's state; the world's end drops them with what they hold.
  auto copies = std::make_shared<int>(0);
  struct Counted {
    std::shared_ptr<int> n;
    explicit Counted(std::shared_ptr<int> c) : n(std::move(c)) { ++*n; }
    Counted(const Counted& o) : n(o.n) { ++*n; }
    ~Counted() { --*n; }
  };
  {
    rt::World world(std::make_unique<rt::ManualClock>());
    // Held by pointer so that the stream can be destroyed before the world.
    auto stream = std::make_unique<EventStream<int>>();
    stream->AsObservable().ObserveOnMainThread().Subscribe([c = Counted(copies)](int) {}).Forever();
    stream->Publish(1);
    // No frame has run since the publish, so the value is still in the world's queue and keeps one
    // copy alive until the world ends.
    stream.reset();  // now only the queued value holds the subscription
    EXPECT_EQ(*copies, 1);
  }
  EXPECT_EQ(*copies, 0);
}

// ---- Tied to a component

struct Probe : rt::Component {
  bool deactivated = false;
  // Lets the subscriber below check that no value arrives once the component has heard of its
  // deactivation.
  void OnDeactivate() override { deactivated = true; }
};

TEST_F(ObservableInWorld, TakeUntilDeactivatedEndsAtTheNextDeactivation) {
  auto& obj = scene().CreateRoot("probe");
  auto& probe = obj.AddComponent<Probe>();
  EventStream<int> stream;
  std::vector<int> seen;
  auto sub = stream.AsObservable().TakeUntilDeactivated(probe).Subscribe([&](int x) {
    EXPECT_FALSE(probe.deactivated);
    seen.push_back(x);
  });
  stream.Publish(1);
  obj.SetActive(false);
  stream.Publish(2);
  // Activating the object again does not bring the subscription back: the first deactivation ended
  // it and released the stream.
  obj.SetActive(true);
  stream.Publish(3);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_EQ(stream.SubscriberCount(), 0u);
}

TEST_F(ObservableInWorld, TakeUntilDeactivatedEndsWhenTheComponentIsDestroyed) {
  auto& obj = scene().CreateRoot("probe");
  auto& probe = obj.AddComponent<Probe>();
  EventStream<int> stream;
  int calls = 0;
  auto view = stream.AsObservable().TakeUntilDeactivated(probe);
  auto sub = view.Subscribe([&](int) { ++calls; });
  // The component lives until the end of the frame, so value 1, published before the step, is
  // still delivered and value 2 is not.
  obj.Destroy();
  stream.Publish(1);  // still there until the end of the frame
  Step(0.016);
  stream.Publish(2);
  EXPECT_EQ(calls, 1);
  // The view was made while the component lived; subscribing through it now must notice that the
  // component is gone.
  EXPECT_TRUE(view.Subscribe([&](int) { ++calls; }).IsEmpty()) << "owner gone: nothing to tie to";
}

}  // namespace
