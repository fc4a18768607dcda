// Costs of the reactive library's hot paths. Each case reports its time per unit of work and a
// checksum of what the subscribers saw, so a broken delivery shows up as a wrong figure.
// Goals: publish <= 2 ns per delivery (1 and 1,000 subscribers); ReactiveValue set <= 1.5 ns;
// subscribe + dispose + set <= 25 ns per round; bag disposal <= 40 ns per subscription;
// Filter -> Select -> Take <= 14 ns per publish.
//
// PublishMixed delivers to 1,000 subscribers of 16 interleaved callable types, the form real code
// has; ReferenceMixed is the same calls through std::function (goal: PublishMixed no slower).
//
// Reference/N calls N plain std::function objects with the same body as Publish/N's subscribers,
// as many times: the floor of a delivery on the machine at hand, to read the other figures by.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/rx/EventStream.h"
#include "platform/rx/ReactiveValue.h"

namespace {

constexpr int kPublishes = 1'000'000;

// Time per unit of work, shown in seconds with an SI prefix (e.g. "1.2n" is 1.2 ns).
benchmark::Counter PerUnit(double units) {
  return benchmark::Counter(units, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Reference(benchmark::State& state) {
  const int functions = static_cast<int>(state.range(0));
  std::vector<std::int64_t> sums(static_cast<std::size_t>(functions), 0);
  std::vector<std::function<void(const int&)>> calls;
  for (auto& sum : sums) calls.emplace_back([&sum](int v) { sum += v; });
  benchmark::DoNotOptimize(calls.data());
  for (auto _ : state)
    for (int i = 0; i < kPublishes; ++i)
      for (auto& call : calls) call(i);
  std::int64_t checksum = 0;
  for (auto s : sums) checksum += s;
  state.counters["per_call"] = PerUnit(double(kPublishes) * functions * double(state.iterations()));
  state.counters["checksum"] = double(checksum) / double(state.iterations());
}
BENCHMARK(Reference)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

// Subscribers as an app makes them: of many callable types, interleaved, so no two neighbours share
// a type. Subscriber i is of type i % kTypes; each adds its value, scaled by its type's factor.
constexpr int kTypes = 16;

template <int K>
auto MixedSubscriber(std::int64_t& sum) {
  return [&sum](int v) { sum += std::int64_t{v} * (K + 1); };
}

template <class Add, int... K>
void AddMixed(std::vector<std::int64_t>& sums, Add&& add, std::integer_sequence<int, K...>) {
  using Maker = void (*)(Add&, std::int64_t&);
  const Maker makers[] = {[](Add& a, std::int64_t& sum) { a(MixedSubscriber<K>(sum)); }...};
  for (std::size_t i = 0; i < sums.size(); ++i) makers[i % kTypes](add, sums[i]);
}

std::int64_t Sum(const std::vector<std::int64_t>& sums) {
  std::int64_t total = 0;
  for (auto s : sums) total += s;
  return total;
}

void ReferenceMixed(benchmark::State& state) {
  std::vector<std::int64_t> sums(1000, 0);
  std::vector<std::function<void(const int&)>> calls;
  auto add = [&calls](auto f) { calls.emplace_back(std::move(f)); };
  AddMixed(sums, add, std::make_integer_sequence<int, kTypes>{});
  benchmark::DoNotOptimize(calls.data());
  for (auto _ : state)
    for (int i = 0; i < kPublishes; ++i)
      for (auto& call : calls) call(i);
  state.counters["per_call"] = PerUnit(double(kPublishes) * 1000 * double(state.iterations()));
  state.counters["checksum"] = double(Sum(sums)) / double(state.iterations());
}
BENCHMARK(ReferenceMixed)->Unit(benchmark::kMillisecond);

void PublishMixed(benchmark::State& state) {
  std::vector<std::int64_t> sums(1000, 0);
  rt::EventStream<int> stream;
  std::vector<rt::Subscription> subs;
  auto add = [&](auto f) { subs.push_back(stream.Subscribe(std::move(f))); };
  AddMixed(sums, add, std::make_integer_sequence<int, kTypes>{});
  for (auto _ : state)
    for (int i = 0; i < kPublishes; ++i) stream.Publish(i);
  state.counters["per_delivery"] = PerUnit(double(kPublishes) * 1000 * double(state.iterations()));
  state.counters["checksum"] = double(Sum(sums)) / double(state.iterations());
}
BENCHMARK(PublishMixed)->Unit(benchmark::kMillisecond);

void Publish(benchmark::State& state) {
  const int subscribers = static_cast<int>(state.range(0));
  rt::EventStream<int> stream;
  // One accumulator per subscriber: the work measured is the delivery, not a shared counter.
  std::vector<std::int64_t> sums(static_cast<std::size_t>(subscribers), 0);
  std::vector<rt::Subscription> subs;
  for (auto& sum : sums) subs.push_back(stream.Subscribe([&sum](int v) { sum += v; }));
  for (auto _ : state)
    for (int i = 0; i < kPublishes; ++i) stream.Publish(i);
  std::int64_t checksum = 0;
  for (auto s : sums) checksum += s;
  state.counters["per_delivery"] = PerUnit(double(kPublishes) * subscribers * double(state.iterations()));
  state.counters["checksum"] = double(checksum) / double(state.iterations());
}
BENCHMARK(Publish)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

void ReactiveValueSet(benchmark::State& state) {
  std::int64_t deliveries = 0, checksum = 0;
  for (auto _ : state) {
    rt::ReactiveValue<int> value = 0;
    std::int64_t n = -1;  // the delivery at subscription is not a change
    auto sub = value.Subscribe([&](int v) {
      ++n;
      checksum += v;
    });
    for (int i = 0; i < kPublishes; ++i) value.Set(i / 2);
    deliveries = n;
  }
  if (deliveries != kPublishes / 2 - 1) state.SkipWithError("expected exactly 499,999 change deliveries");
  state.counters["per_set"] = PerUnit(double(kPublishes) * double(state.iterations()));
  state.counters["deliveries"] = double(deliveries);
  state.counters["checksum"] = double(checksum) / double(state.iterations());
}
BENCHMARK(ReactiveValueSet)->Unit(benchmark::kMillisecond);

void SubscribeDisposeSet(benchmark::State& state) {
  constexpr int kRounds = 100'000;
  std::int64_t checksum = 0;
  for (auto _ : state) {
    rt::ReactiveValue<int> value = 0;
    for (int i = 0; i < kRounds; ++i) {
      auto sub = value.Subscribe([&checksum](int v) { checksum += v; });
      sub.Dispose();
      value.Set(i);
    }
  }
  state.counters["per_round"] = PerUnit(double(kRounds) * double(state.iterations()));
  state.counters["checksum"] = double(checksum) / double(state.iterations());
}
BENCHMARK(SubscribeDisposeSet)->Unit(benchmark::kMillisecond);

// The same churn on a value that other parts of the app already watch: 100 long-lived subscribers
// of mixed types are delivered every set too, so the figure is per round, their deliveries included.
void SubscribeDisposeSetAmongOthers(benchmark::State& state) {
  constexpr int kRounds = 100'000;
  std::int64_t checksum = 0;
  std::vector<std::int64_t> sums(100, 0);
  for (auto _ : state) {
    rt::ReactiveValue<int> value = 0;
    std::vector<rt::Subscription> others;
    auto add = [&](auto f) { others.push_back(value.Subscribe(std::move(f))); };
    AddMixed(sums, add, std::make_integer_sequence<int, kTypes>{});
    for (int i = 0; i < kRounds; ++i) {
      auto sub = value.Subscribe([&checksum](int v) { checksum += v; });
      sub.Dispose();
      value.Set(i);
    }
  }
  state.counters["per_round"] = PerUnit(double(kRounds) * double(state.iterations()));
  state.counters["checksum"] = double(checksum + Sum(sums)) / double(state.iterations());
}
BENCHMARK(SubscribeDisposeSetAmongOthers)->Unit(benchmark::kMillisecond);

void BagDisposeInCreationOrder(benchmark::State& state) {
  constexpr int kSubscriptions = 100'000;
  rt::EventStream<int> stream;
  std::int64_t checksum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rt::DisposableBag bag;
    for (int i = 0; i < kSubscriptions; ++i)
      stream.Subscribe([&checksum](int v) { checksum += v; }).AddTo(bag);
    checksum += static_cast<std::int64_t>(stream.SubscriberCount());
    state.ResumeTiming();
    bag.Clear();
    state.PauseTiming();
    stream.Publish(1);  // reaches nobody
    state.ResumeTiming();
  }
  state.counters["per_subscription"] = PerUnit(double(kSubscriptions) * double(state.iterations()));
  state.counters["checksum"] = double(checksum) / double(state.iterations());
}
BENCHMARK(BagDisposeInCreationOrder)->Unit(benchmark::kMillisecond);

void FilterSelectTake(benchmark::State& state) {
  rt::EventStream<int> stream;
  std::int64_t checksum = 0;
  auto pipeline = stream.AsObservable()
                      .Filter([](int v) { return v % 2 == 0; })
                      .Select([](int v) { return std::int64_t{v} * 3; })
                      .Take(kPublishes);
  for (auto _ : state) {
    auto sub = pipeline.Subscribe([&checksum](std::int64_t v) { checksum += v; });
    for (int i = 0; i < kPublishes; ++i) stream.Publish(i);
  }
  state.counters["per_publish"] = PerUnit(double(kPublishes) * double(state.iterations()));
  state.counters["checksum"] = double(checksum) / double(state.iterations());
}
BENCHMARK(FilterSelectTake)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
