#include "platform/core/InlineFunction.h"
#include "platform/rx/EventStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

using rt::EventStream;
using rt::Subscription;

// Deliveries as "name:value" in the order they happened.
struct Journal {
  std::vector<std::string> lines;
  auto Recorder(std::string name) {
    return [this, name](int v) { lines.push_back(name + ":" + std::to_string(v)); };
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

// Sets a flag when destroyed; copies share the flag's fate only through their own destruction.
struct Witness {
  std::shared_ptr<int> liveCopies;
  explicit Witness(std::shared_ptr<int> counter) : liveCopies(std::move(counter)) { ++*liveCopies; }
  Witness(const Witness& o) : liveCopies(o.liveCopies) { ++*liveCopies; }
  Witness& operator=(const Witness&) = delete;
  ~Witness() { --*liveCopies; }
};

TEST(EventStream, DeliversSynchronouslyInSubscriptionOrder) {
  EventStream<int> stream;
  Journal j;
  auto a = stream.Subscribe(j.Recorder("a"));
  auto b = stream.Subscribe(j.Recorder("b"));
  auto c = stream.Subscribe(j.Recorder("c"));
  stream.Publish(1);
  EXPECT_EQ(j.Take(), (Lines{"a:1", "b:1", "c:1"}));
  EXPECT_EQ(stream.SubscriberCount(), 3u);
}

TEST(EventStream, SubscriberAddedDuringPublishMissesThatEventOnly) {
  EventStream<int> stream;
  Journal j;
  std::optional<Subscription> late;
  auto a = stream.Subscribe([&](int v) {
    j.lines.push_back("a:" + std::to_string(v));
    if (!late) late = stream.Subscribe(j.Recorder("late"));
  });
  auto b = stream.Subscribe(j.Recorder("b"));
  stream.Publish(1);
  EXPECT_EQ(j.Take(), (Lines{"a:1", "b:1"}));
  stream.Publish(2);
  EXPECT_EQ(j.Take(), (Lines{"a:2", "b:2", "late:2"}));
}

TEST(EventStream, SubscriberAddedDuringPublishGetsAPublishNestedAfterIt) {
  EventStream<int> stream;
  Journal j;
  std::optional<Subscription> late;
  auto a = stream.Subscribe([&](int v) {
    j.lines.push_back("a:" + std::to_string(v));
    if (v == 1) {
      late = stream.Subscribe(j.Recorder("late"));
      stream.Publish(2);
    }
  });
  stream.Publish(1);
  EXPECT_EQ(j.Take(), (Lines{"a:1", "a:2", "late:2"}));
}

TEST(EventStream, CallbackThatGrowsItsStreamWhileRunningKeepsItsOwnState) {
  // Forty newcomers outgrow the storage under a running callback, which then goes on with its own
  // small (stored inline) mutable state: the sanitizers flag it if the callback was moved meanwhile.
  struct Context {
    EventStream<int> stream;
    std::vector<Subscription> newcomers;
    int newcomerCalls = 0;
    std::vector<int> runs;
  } ctx;
  auto grower = ctx.stream.Subscribe([c = &ctx, run = 0](int) mutable {
    while (c->newcomers.size() < 40)
      c->newcomers.push_back(c->stream.Subscribe([c](int) { ++c->newcomerCalls; }));
    c->runs.push_back(++run);
  });
  ctx.stream.Publish(1);
  EXPECT_EQ(ctx.newcomerCalls, 0) << "added during the publish";
  ctx.stream.Publish(2);
  EXPECT_EQ(ctx.newcomerCalls, 40);
  EXPECT_EQ(ctx.runs, (std::vector<int>{1, 2}));
}

TEST(EventStream, SubscriberDisposedDuringPublishGetsNothingMore) {
  struct Row {
    const char* name;
    int disposer;  // index of the subscriber that disposes
    int victim;    // index of the subscription it disposes
    Lines first;   // deliveries of the publish in which it happens
    Lines second;  // deliveries of the next publish
  };
  const Row rows[] = {
      {"first disposes itself", 0, 0, {"0:1", "1:1", "2:1"}, {"1:2", "2:2"}},
      {"middle disposes itself", 1, 1, {"0:1", "1:1", "2:1"}, {"0:2", "2:2"}},
      {"last disposes itself", 2, 2, {"0:1", "1:1", "2:1"}, {"0:2", "1:2"}},
      {"first disposes the last", 0, 2, {"0:1", "1:1"}, {"0:2", "1:2"}},
      {"first disposes the middle", 0, 1, {"0:1", "2:1"}, {"0:2", "2:2"}},
      {"last disposes the first", 2, 0, {"0:1", "1:1", "2:1"}, {"1:2", "2:2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EventStream<int> stream;
    Journal j;
    Subscription subs[3];
    for (int i = 0; i < 3; ++i)
      subs[i] = stream.Subscribe([&, i](int v) {
        j.lines.push_back(std::to_string(i) + ":" + std::to_string(v));
        if (i == row.disposer && v == 1) subs[row.victim].Dispose();
      });
    stream.Publish(1);
    EXPECT_EQ(j.Take(), row.first);
    stream.Publish(2);
    EXPECT_EQ(j.Take(), row.second);
    EXPECT_EQ(stream.SubscriberCount(), 2u);
  }
}

TEST(EventStream, SubscriberDisposedInANestedPublishIsSkippedByTheOuterOne) {
  EventStream<int> stream;
  Journal j;
  Subscription b;
  auto a = stream.Subscribe([&](int v) {
    j.lines.push_back("a:" + std::to_string(v));
    if (v == 1) stream.Publish(2);
  });
  b = stream.Subscribe([&](int v) {
    j.lines.push_back("b:" + std::to_string(v));
    b.Dispose();
  });
  stream.Publish(1);
  EXPECT_EQ(j.Take(), (Lines{"a:1", "a:2", "b:2"}));
}

TEST(EventStream, ReentrantPublishIsDeliveredInFullBeforeTheOuterOneGoesOn) {
  EventStream<int> stream;
  Journal j;
  auto a = stream.Subscribe([&](int v) {
    j.lines.push_back("a:" + std::to_string(v));
    if (v < 3) stream.Publish(v + 1);
  });
  auto b = stream.Subscribe(j.Recorder("b"));
  stream.Publish(1);
  EXPECT_EQ(j.Take(), (Lines{"a:1", "a:2", "a:3", "b:3", "b:2", "b:1"}));
}

TEST(EventStream, DeepReentrancyAndChurnInsidePublishStayConsistent) {
  // Each delivery re-publishes, subscribes a newcomer and disposes the oldest extra subscriber:
  // the storage grows and gets tombstones while publishes are nested 200 deep.
  EventStream<int> stream;
  std::vector<Subscription> extras;
  int deliveries = 0;
  auto driver = stream.Subscribe([&](int v) {
    ++deliveries;
    extras.push_back(stream.Subscribe([&](int) { ++deliveries; }));
    if (extras.size() > 3) extras.erase(extras.begin());
    if (v < 200) stream.Publish(v + 1);
  });
  stream.Publish(1);
  EXPECT_EQ(stream.SubscriberCount(), 1u + extras.size());
  deliveries = 0;
  extras.clear();
  driver.Dispose();
  stream.Publish(1);
  EXPECT_EQ(deliveries, 0);
  EXPECT_EQ(stream.SubscriberCount(), 0u);
}

TEST(EventStream, CallbackDisposedWhileRunningIsDestroyedOnlyAfterThePublish) {
  EventStream<int> stream;
  auto copies = std::make_shared<int>(0);
  std::optional<Subscription> self;
  int seenAfterDispose = 0;
  self = stream.Subscribe([&, w = Witness(copies)](int) {
    self.reset();  // disposes this very callback
    // Still intact: reading the capture after the dispose is what the sanitizers would flag.
    seenAfterDispose = *w.liveCopies;
  });
  auto other = stream.Subscribe([&](int) { EXPECT_EQ(*copies, 1) << "released during the publish"; });
  stream.Publish(1);
  EXPECT_EQ(seenAfterDispose, 1);
  EXPECT_EQ(*copies, 0) << "a disposed callback is released once the publish returns";
}

TEST(EventStream, DisposingOutsideAPublishReleasesTheCallbackAtOnce) {
  EventStream<int> stream;
  auto copies = std::make_shared<int>(0);
  auto sub = stream.Subscribe([w = Witness(copies)](int) {});
  auto keep = stream.Subscribe([](int) {});
  auto after = stream.Subscribe([](int) {});
  EXPECT_EQ(*copies, 1);
  sub.Dispose();
  EXPECT_EQ(*copies, 0);
  EXPECT_EQ(stream.SubscriberCount(), 2u);
}

TEST(EventStream, CallbackWhoseStateDisposesSiblingsCanBeReleased) {
  // A callback owning other subscriptions of the same stream: releasing it disposes them while
  // the stream is settling its own bookkeeping.
  for (bool duringPublish : {false, true}) {
    SCOPED_TRACE(duringPublish ? "disposed during a publish" : "disposed at rest");
    EventStream<int> stream;
    int siblingCalls = 0;
    auto owned = std::make_shared<std::vector<Subscription>>();
    for (int i = 0; i < 10; ++i) owned->push_back(stream.Subscribe([&](int) { ++siblingCalls; }));
    Subscription owner;
    owner = stream.Subscribe([&, owned](int) {
      if (duringPublish) owner.Dispose();
    });
    owned.reset();
    if (duringPublish)
      stream.Publish(1);
    else
      owner.Dispose();
    EXPECT_EQ(stream.SubscriberCount(), 0u);
    siblingCalls = 0;
    stream.Publish(2);
    EXPECT_EQ(siblingCalls, 0);
  }
}

TEST(EventStream, DeliveryMatchesAModelUnderRandomSubscribeAndDispose) {
  // The storage's tombstones and compaction must never reorder, lose or resurrect a subscriber,
  // whatever runs of callable types the subscribers make (three types, in random order).
  std::mt19937 rng(1234);
  EventStream<int> stream;
  struct Entry {
    int id;
    Subscription sub;
  };
  std::vector<Entry> live;  // in subscription order
  std::vector<int> got;
  int nextId = 0;
  for (int step = 0; step < 3000; ++step) {
    const int action = static_cast<int>(rng() % 10);
    if (action < 5 || live.empty()) {
      const int id = nextId++;
      Subscription sub;
      switch (rng() % 3) {
        case 0:
          sub = stream.Subscribe([&got, id](int) { got.push_back(id); });
          break;
        case 1:
          sub = stream.Subscribe([&got, id, one = 1](int) { got.push_back(id * one); });
          break;
        default:
          sub = stream.Subscribe([&got, id, two = 2.0](int) { got.push_back(id + int(two) - 2); });
      }
      live.push_back({id, std::move(sub)});
    } else if (action < 9) {
      const std::size_t victim = rng() % live.size();
      live[victim].sub.Dispose();
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(victim));
    } else {
      got.clear();
      stream.Publish(step);
      std::vector<int> expected;
      for (auto& e : live) expected.push_back(e.id);
      ASSERT_EQ(got, expected) << "at step " << step;
    }
    ASSERT_EQ(stream.SubscriberCount(), live.size());
  }
}

TEST(EventStream, DisposalsDuringAPublishHoldWithinRunsOfOneCallableType) {
  // Consecutive subscribers of one callable type are delivered by one loop; a disposal made by any
  // callback must still stop a later subscriber of that run. Two lambda types in random runs, lists
  // long enough to cross storage chunks, each subscriber maybe disposing a random one when it runs.
  std::mt19937 rng(99);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    EventStream<int> stream;
    const int count = 1 + static_cast<int>(rng() % 60);
    std::vector<Subscription> subs(static_cast<std::size_t>(count));
    std::vector<int> victimOf(static_cast<std::size_t>(count));  // disposed by that subscriber; -1: none
    std::vector<int> got;
    auto onDelivery = [&](int id) {
      got.push_back(id);
      if (const int victim = victimOf[static_cast<std::size_t>(id)]; victim >= 0)
        subs[static_cast<std::size_t>(victim)].Dispose();
    };
    for (int id = 0; id < count; ++id) {
      victimOf[static_cast<std::size_t>(id)] = rng() % 3 == 0 ? static_cast<int>(rng() % count) : -1;
      if (rng() % 4 == 0)
        subs[static_cast<std::size_t>(id)] = stream.Subscribe([&onDelivery, id](int) { onDelivery(id); });
      else
        subs[static_cast<std::size_t>(id)] = stream.Subscribe([&, id](int) { onDelivery(id); });
    }
    std::vector<int> expected, survivors;
    std::vector<bool> gone(static_cast<std::size_t>(count), false);
    for (int id = 0; id < count; ++id) {
      if (gone[static_cast<std::size_t>(id)]) continue;
      expected.push_back(id);
      if (const int victim = victimOf[static_cast<std::size_t>(id)]; victim >= 0)
        gone[static_cast<std::size_t>(victim)] = true;
    }
    for (int id = 0; id < count; ++id)
      if (!gone[static_cast<std::size_t>(id)]) survivors.push_back(id);
    stream.Publish(1);
    ASSERT_EQ(got, expected);
    std::fill(victimOf.begin(), victimOf.end(), -1);
    got.clear();
    stream.Publish(2);
    ASSERT_EQ(got, survivors);
  }
}

TEST(EventStream, DisposingAfterTheStreamIsGoneIsHarmless) {
  auto copies = std::make_shared<int>(0);
  Subscription sub;
  {
    EventStream<int> stream;
    sub = stream.Subscribe([w = Witness(copies)](int) {});
    stream.Subscribe([w = Witness(copies)](int) {}).Forever();
    EXPECT_EQ(*copies, 2);
  }
  EXPECT_EQ(*copies, 0) << "the stream releases every callback, kept or forever";
  sub.Dispose();
  sub.Dispose();
}

TEST(EventStream, AssigningAFreshStreamEndsTheOldSubscribers) {
  EventStream<int> bus;
  Journal j;
  auto old = bus.Subscribe(j.Recorder("old"));
  auto view = bus.AsObservable();
  bus = {};
  bus.Publish(1);
  EXPECT_TRUE(j.Take().empty());
  auto viaOldView = view.Subscribe(j.Recorder("view"));
  bus.Publish(2);
  EXPECT_TRUE(j.Take().empty()) << "a view of the old stream reaches nothing";
  auto fresh = bus.Subscribe(j.Recorder("new"));
  bus.Publish(3);
  EXPECT_EQ(j.Take(), (Lines{"new:3"}));
  old.Dispose();
}

TEST(EventStream, MovingAStreamCarriesItsSubscribers) {
  EventStream<int> first;
  Journal j;
  auto a = first.Subscribe(j.Recorder("a"));
  EventStream<int> second = std::move(first);
  second.Publish(1);
  first.Publish(2);  // NOLINT(bugprone-use-after-move): a moved-from stream is empty and usable
  EXPECT_EQ(j.Take(), (Lines{"a:1"}));
  EXPECT_EQ(second.SubscriberCount(), 1u);
}

TEST(EventStream, ObservableViewSubscribesToTheStreamWhileItLives) {
  Journal j;
  rt::Observable<int> view;
  Subscription sub;
  {
    EventStream<int> stream;
    view = stream.AsObservable();
    sub = view.Subscribe(j.Recorder("v"));
    stream.Publish(1);
  }
  EXPECT_EQ(j.Take(), (Lines{"v:1"}));
  EXPECT_TRUE(view.Subscribe(j.Recorder("late")).IsEmpty());
}

TEST(EventStream, EmptyCallbackIsRefusedWithAnError) {
  test::LogCapture log;
  EventStream<int> stream;
  void (*noFunction)(const int&) = nullptr;
  std::function<void(const int&)> noCallback;
  EXPECT_TRUE(stream.Subscribe(nullptr).IsEmpty());
  EXPECT_TRUE(stream.Subscribe(noCallback).IsEmpty());
  EXPECT_TRUE(stream.Subscribe(noFunction).IsEmpty());  // built in place, then found empty
  EXPECT_TRUE(stream.Subscribe(rt::InlineFunction<void(const int&)>()).IsEmpty());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(log.TakeError("EventStream::Subscribe: the callback is empty"));
  stream.Publish(1);
  EXPECT_EQ(stream.SubscriberCount(), 0u);
}

}  // namespace
