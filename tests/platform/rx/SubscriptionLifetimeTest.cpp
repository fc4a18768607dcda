#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rx/EventStream.h"
#include "platform/rx/ReactiveValue.h"
#include "support/WorldFixture.h"

namespace {

using rt::EventStream;
using rt::Subscription;

// A component that listens to a stream with the lifetime it is given, and fails the test if it is
// ever called after its own deactivation or destruction hooks.
struct Listener : rt::Component {
  enum class Tie { UntilDestroyed, UntilDeactivated };
  EventStream<int>* stream = nullptr;
  Tie tie = Tie::UntilDestroyed;
  std::vector<int>* seen = nullptr;
  bool active = false;
  bool destroyed = false;

  void OnActivate() override {
    active = true;
    auto sub = stream->Subscribe([this](int v) {
      EXPECT_FALSE(destroyed) << "called after its destruction";
      if (tie == Tie::UntilDeactivated) {
        EXPECT_TRUE(active) << "called after its deactivation";
      }
      seen->push_back(v);
    });
    if (tie == Tie::UntilDestroyed)
      std::move(sub).AddTo(*this);
    else
      std::move(sub).UntilDeactivated(*this);
  }
  void OnDeactivate() override { active = false; }
  void OnDestroyed() override { destroyed = true; }
};

class SubscriptionLifetime : public test::WorldFixture {
 protected:
  // A listener on `obj`, which is left inactive: its hooks run when the test activates it.
  Listener& AddListener(rt::SceneObject& obj, Listener::Tie tie) {
    obj.SetActive(false);
    auto& l = obj.AddComponent<Listener>();
    l.stream = &stream;
    l.seen = &seen;
    l.tie = tie;
    return l;
  }
  EventStream<int> stream;
  std::vector<int> seen;
};

TEST_F(SubscriptionLifetime, UntilDeactivatedEndsAtDeactivationAndActivationStartsAnew) {
  auto& obj = scene().CreateRoot("screen");
  AddListener(obj, Listener::Tie::UntilDeactivated);
  obj.SetActive(true);
  stream.Publish(1);
  obj.SetActive(false);
  stream.Publish(2);
  EXPECT_EQ(stream.SubscriberCount(), 0u);
  obj.SetActive(true);  // subscribes again
  stream.Publish(3);
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  EXPECT_EQ(stream.SubscriberCount(), 1u);
}

// Subscribes "until deactivated" from inside its own deactivation hook.
struct DeactivationSubscriber : rt::Component {
  EventStream<int>* stream = nullptr;
  int calls = 0;
  void OnDeactivate() override {
    stream->Subscribe([this](int) { ++calls; }).UntilDeactivated(*this);
  }
};

TEST_F(SubscriptionLifetime, UntilDeactivatedMadeInTheDeactivationHookEndsWithIt) {
  auto& obj = scene().CreateRoot("screen");
  auto& c = obj.AddComponent<DeactivationSubscriber>();
  c.stream = &stream;
  obj.SetActive(false);
  stream.Publish(1);
  EXPECT_EQ(c.calls, 0);
  EXPECT_EQ(stream.SubscriberCount(), 0u);
  obj.SetActive(true);  // the next activation does not bring it back either
  stream.Publish(2);
  EXPECT_EQ(c.calls, 0);
}

TEST_F(SubscriptionLifetime, AddToComponentLastsUntilDestructionAtTheEndOfTheFrame) {
  auto& obj = scene().CreateRoot("panel");
  AddListener(obj, Listener::Tie::UntilDestroyed);
  obj.SetActive(true);
  obj.SetActive(false);
  stream.Publish(1);  // inactive but not destroyed: still subscribed
  obj.Destroy();
  stream.Publish(2);  // destruction is deferred to the end of the frame
  Step(0.016);
  stream.Publish(3);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(stream.SubscriberCount(), 0u);
}

// Publishes from its destruction hook: other components of the same tree are being torn down.
struct DyingPublisher : rt::Component {
  EventStream<int>* stream = nullptr;
  void OnDestroyed() override { stream->Publish(99); }
};

// Subscribes in its own destruction hook, tied to itself: that subscription must end at once.
struct LateSubscriber : rt::Component {
  EventStream<int>* stream = nullptr;
  int* calls = nullptr;
  void OnDestroyed() override {
    stream->Subscribe([c = calls](int) { ++*c; }).AddTo(*this);
    stream->Subscribe([c = calls](int) { ++*c; }).UntilDeactivated(*this);
  }
};

TEST_F(SubscriptionLifetime, NoSubscriberRunsAgainstADestroyedComponent) {
  auto& root = scene().CreateRoot("root");
  auto& first = root.CreateChild("first");
  int lateCalls = 0;
  auto& late = first.AddComponent<LateSubscriber>();
  late.stream = &stream;
  late.calls = &lateCalls;
  AddListener(first, Listener::Tie::UntilDestroyed);
  first.SetActive(true);
  root.CreateChild("second").AddComponent<DyingPublisher>().stream = &stream;
  root.Destroy();
  Step(0.016);  // children torn down in order: "first" is destroyed before "second" publishes
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(lateCalls, 0);
  EXPECT_EQ(stream.SubscriberCount(), 0u);
}

TEST_F(SubscriptionLifetime, BagDisposesInOrderAndADisposedBagRefusesMore) {
  rt::DisposableBag bag;
  std::vector<std::string> order;
  for (const char* name : {"a", "b", "c"})
    Subscription::FromFunction([&order, name] { order.push_back(name); }).AddTo(bag);
  EXPECT_EQ(bag.Count(), 3u);
  bag.Clear();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
  stream.Subscribe([&](int v) { seen.push_back(v); }).AddTo(bag);
  stream.Publish(1);
  bag.Dispose();
  stream.Publish(2);
  stream.Subscribe([&](int v) { seen.push_back(v); }).AddTo(bag);  // disposed at once
  stream.Publish(3);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_EQ(stream.SubscriberCount(), 0u);
}

TEST_F(SubscriptionLifetime, BagClearedFromInsideAPublishStopsItsSubscribers) {
  rt::DisposableBag bag;
  stream
      .Subscribe([&](int v) {
        seen.push_back(v);
        bag.Clear();
      })
      .AddTo(bag);
  stream.Subscribe([&](int v) { seen.push_back(100 + v); }).AddTo(bag);
  stream.Publish(1);
  stream.Publish(2);
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST_F(SubscriptionLifetime, ForeverLivesAsLongAsItsSource) {
  int calls = 0;
  {
    rt::ReactiveValue<int> v = 0;
    v.Subscribe([&](int) { ++calls; }).Forever();
    v.Set(1);
    EXPECT_EQ(v.SubscriberCount(), 1u);
  }
  EXPECT_EQ(calls, 2);
}

TEST_F(SubscriptionLifetime, OverwritingASubscriptionDisposesTheOldOne) {
  Subscription sub = stream.Subscribe([&](int v) { seen.push_back(v); });
  sub = stream.Subscribe([&](int v) { seen.push_back(10 + v); });
  stream.Publish(1);
  EXPECT_EQ(seen, (std::vector<int>{11}));
}

}  // namespace
