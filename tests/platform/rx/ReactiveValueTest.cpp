/*
 * Drives ReactiveValue through its public calls: a test subscribes callbacks that record what they
 * are given, sets the value, and compares the record with the deliveries it expects. Subscribing
 * delivers the current value at once, so the records and counters below include that first call
 * unless a test resets them. Several tests set the value from inside a callback, which nests one
 * round of deliveries in another and depends on the order in which the callbacks subscribed. The
 * last ones cover what ends a subscription: disposal, assignment over the value, and the value's
 * destruction.
 */
#include "platform/rx/ReactiveValue.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "support/LogCapture.h"

namespace {

using rt::ReactiveValue;
using rt::Subscription;

static_assert(std::is_convertible_v<int, ReactiveValue<int>>, "built implicitly from its value");
static_assert(!std::is_assignable_v<ReactiveValue<int>&, int>,
              "`value = x` must not compile: it would drop the subscribers instead of setting");
// Moving is still possible and takes the subscribers along, so they belong to one value at a time.
static_assert(!std::is_copy_constructible_v<ReactiveValue<int>>);

TEST(ReactiveValue, NewSubscriberGetsTheCurrentValueThenOnlyChanges) {
  ReactiveValue<int> coins = 3;
  std::vector<int> seen;
  auto sub = coins.Subscribe([&](int v) { seen.push_back(v); });
  coins.Set(5);
  coins.Set(5);                // equal: nobody is notified
  coins.SetAndForceNotify(5);  // forced: notified although equal
  coins.Set(7);
  // 3 comes from subscribing, the first 5 from the first Set, the second 5 from the forced call,
  // and 7 from the last Set; the equal Set adds nothing.
  EXPECT_EQ(seen, (std::vector<int>{3, 5, 5, 7}));
  EXPECT_EQ(coins.Value(), 7);
}

TEST(ReactiveValue, WorksForTheValueTypesTheAppUses) {
  ReactiveValue<bool> flag;
  ReactiveValue<float> speed = 1.0f;
  ReactiveValue<std::string> text = std::string("a");
  int flags = 0, speeds = 0, texts = 0;
  auto s1 = flag.Subscribe([&](bool) { ++flags; });
  auto s2 = speed.Subscribe([&](float) { ++speeds; });
  auto s3 = text.Subscribe([&](const std::string&) { ++texts; });
  // flag was declared without a value, so this counts as unchanged only because a default-built
  // ReactiveValue<bool> holds false.
  flag.Set(false);
  speed.Set(1.0f);
  text.Set("a");
  EXPECT_EQ(flags + speeds + texts, 3) << "only the initial deliveries";
  flag.Set(true);
  speed.Set(0.5f);
  text.Set("b");
  EXPECT_EQ(flags + speeds + texts, 6);
  EXPECT_EQ(text.Value(), "b");
}

TEST(ReactiveValue, SettingItselfInsideASubscriberSupersedesTheOuterDelivery) {
  // A clamp that rewrites out-of-range values: the subscribers after it must end on the clamped
  // value, never on the rejected one.
  ReactiveValue<int> level = 0;
  std::vector<int> shown;
  // clamp has to subscribe before show: it sees 15 first and replaces it before show's turn comes.
  auto clamp = level.Subscribe([&](int v) {
    if (v > 10) level.Set(10);
  });
  auto show = level.Subscribe([&](int v) { shown.push_back(v); });
  // The nested Set(10) delivers 10 to both callbacks; when it returns, the outer round stops, so
  // show gets neither 15 nor a second 10.
  level.Set(15);
  EXPECT_EQ(level.Value(), 10);
  EXPECT_EQ(shown, (std::vector<int>{0, 10}));
}

TEST(ReactiveValue, EverySubscriberEndsOnTheCurrentValueWhenSetsNest) {
  // Three subscribers that each push the value on once; whatever the nesting, each one's last
  // delivery is the final value.
  ReactiveValue<int> v = 0;
  std::vector<int> last(3, -1);
  std::vector<Subscription> subs;
  for (int i = 0; i < 3; ++i)
    subs.push_back(v.Subscribe([&, i](int x) {
      last[static_cast<std::size_t>(i)] = x;
      // Subscriber 0 turns 1 into 2, subscriber 1 turns 2 into 3, and subscriber 2 turns 3 into 4.
      // The initial 0 matches none of them, so the chain starts only at Set(1).
      if (x == i + 1) v.Set(x + 1);
    }));
  v.Set(1);
  EXPECT_EQ(v.Value(), 4);
  EXPECT_EQ(last, (std::vector<int>{4, 4, 4}));
}

TEST(ReactiveValue, MutuallyAdjustingValuesSettle) {
  // Two exclusive flags kept in a store, each observer writing its key and then clearing the other
  // flag: switching one on switches the other off, and the chain stops at the unchanged set.
  ReactiveValue<bool> camera = false;
  ReactiveValue<bool> light = true;
  std::map<std::string, int> store;
  int writes = 0;
  auto c = camera.Subscribe([&](bool on) {
    // The key is written before the other flag is touched, so if the nested set led back here, the
    // newer value would be the one left in the store.
    store["camera"] = on;
    ++writes;
    light.Set(light.Value() && !camera.Value());
  });
  auto l = light.Subscribe([&](bool on) {
    store["light"] = on;
    ++writes;
    camera.Set(camera.Value() && !light.Value());
  });
  // Both subscriptions have already written once for their initial delivery; only the switch below
  // is to be counted.
  writes = 0;
  // camera's observer writes 1 and sets light to false; light's observer writes 0 and sets camera
  // to true && !false, which is the value it has, so the chain ends after two writes.
  camera.Set(true);
  EXPECT_FALSE(light.Value());
  EXPECT_EQ(store, (std::map<std::string, int>{{"camera", 1}, {"light", 0}}));
  EXPECT_EQ(writes, 2);
  light.Set(true);
  EXPECT_FALSE(camera.Value());
  EXPECT_EQ(store, (std::map<std::string, int>{{"camera", 0}, {"light", 1}}));
}

TEST(ReactiveValue, CallbackArgumentStaysPutWhileTheCallbackSetsTheValue) {
  ReactiveValue<std::string> name = std::string("first");
  std::string before, after;
  auto sub = name.Subscribe([&](const std::string& v) {
    // The nested Set calls this same callback with the long string; without this return that call
    // would overwrite before and after.
    if (v != "first") return;
    before = v;
    name.Set(std::string(100, 'x'));  // reallocates the stored string
    // v must not refer to the storage that Set has just replaced. This all runs within Subscribe,
    // during the initial delivery.
    after = v;
  });
  EXPECT_EQ(before, "first");
  EXPECT_EQ(after, "first");
  EXPECT_EQ(name.Value(), std::string(100, 'x'));
}

TEST(ReactiveValue, SubscriberAddedDuringAChangeGetsTheCurrentValueOnce) {
  ReactiveValue<int> v = 0;
  std::vector<int> late;
  std::optional<Subscription> lateSub;
  auto first = v.Subscribe([&](int x) {
    // The new subscriber gets 1 from its own Subscribe, and the round still running for Set(1)
    // must skip it, or late would read 1, 1, 2. The check on lateSub keeps a second one from being
    // added.
    if (x == 1 && !lateSub) lateSub = v.Subscribe([&](int y) { late.push_back(y); });
  });
  v.Set(1);
  v.Set(2);
  EXPECT_EQ(late, (std::vector<int>{1, 2}));
}

TEST(ReactiveValue, SetDuringTheInitialDeliveryReachesEveryone) {
  ReactiveValue<int> v = 0;
  std::vector<int> other, self;
  auto a = v.Subscribe([&](int x) { other.push_back(x); });
  auto b = v.Subscribe([&](int x) {
    self.push_back(x);
    // This runs before Subscribe has returned, yet the 1 must reach both the earlier subscriber
    // and this one.
    if (x == 0) v.Set(1);
  });
  EXPECT_EQ(other, (std::vector<int>{0, 1}));
  EXPECT_EQ(self, (std::vector<int>{0, 1}));
}

TEST(ReactiveValue, DisposedSubscriberIsNotNotified) {
  ReactiveValue<int> v = 0;
  int calls = 0;
  auto sub = v.Subscribe([&](int) { ++calls; });
  sub.Dispose();
  v.Set(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(v.SubscriberCount(), 0u);
}

TEST(ReactiveValue, MovingCarriesSubscribersAssigningEndsThem) {
  std::vector<int> seen;
  ReactiveValue<int> a = 1;
  auto sub = a.Subscribe([&](int x) { seen.push_back(x); });
  ReactiveValue<int> b = std::move(a);
  b.Set(2);
  EXPECT_EQ(a.Value(), 1);  // NOLINT(bugprone-use-after-move): keeps a copy, no subscribers
  // The subscriber now belongs to b, so this 3 is not recorded.
  a.Set(3);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));

  // The old subscriber is dropped without being told of the 0, and the 4 set next does not reach
  // it either.
  b = ReactiveValue<int>(0);  // how a process-wide holder starts afresh
  b.Set(4);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(b.SubscriberCount(), 0u);
  sub.Dispose();  // its value is gone: harmless
}

TEST(ReactiveValue, ObservableViewStartsWithTheCurrentValue) {
  std::vector<int> seen;
  // Declared outside the block so that the view outlives the value it was taken from.
  rt::Observable<int> view;
  {
    ReactiveValue<int> v = 4;
    view = v.AsObservable();
    auto sub = view.Subscribe([&](int x) { seen.push_back(x); });
    v.Set(5);
  }
  EXPECT_EQ(seen, (std::vector<int>{4, 5}));
  EXPECT_TRUE(view.Subscribe([&](int x) { seen.push_back(x); }).IsEmpty()) << "value gone";
}

TEST(ReactiveValue, EmptyCallbackIsRefusedWithAnError) {
  test::LogCapture log;
  ReactiveValue<int> v = 1;
  EXPECT_TRUE(v.Subscribe(nullptr).IsEmpty());
  EXPECT_TRUE(log.TakeError("ReactiveValue::Subscribe: the callback is empty"));
  // Nothing was registered for the refused callback, so this set has nobody to call.
  v.Set(2);
}

}  // namespace
