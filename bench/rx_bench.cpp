// Costs of the reactive library's hot paths. Each case reports its time per unit of work and a
// checksum of what the subscribers saw, so a broken delivery shows up as a wrong figure.
// Goals: publish <= 2 ns per delivery (1 and 1,000 subscribers); ReactiveValue set <= 1.5 ns;
// subscribe + dispose + set <= 25 ns per round; bag disposal <= 40 ns per subscription;
// Filter -> Select -> Take <= 14 ns per publish.
//
// Reference/N calls N plain std::function objects with the same body as Publish/N's subscribers,
// as many times: the floor of a delivery on the machine at hand, to read the other figures by.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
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
