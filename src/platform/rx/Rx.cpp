#include "platform/rx/Rx.h"

#include <memory>

namespace rt::Rx {

namespace {
using Callback = std::function<void(const long&)>;

Observable<long> MakeTimer(TimeKind kind, double due) {
  return Observable<long>::Create([kind, due](Callback down) {
    // A one-shot timer releases its callback before running it, so `down` may dispose the timer.
    return detail::ScheduleAfter(kind, due, [down = std::move(down)] { down(0); }, "Rx::Timer");
  });
}

Observable<long> MakeInterval(TimeKind kind, double period) {
  return Observable<long>::Create([kind, period](Callback down) {
    // Shared: the timer queue runs a copy of its callback at each tick.
    struct State {
      Callback down;
      long next = 0;
    };
    auto st = std::make_shared<State>(State{std::move(down)});
    return detail::ScheduleEvery(kind, period, [st] { st->down(st->next++); }, "Rx::Interval");
  });
}
}  // namespace

Observable<long> Timer(GameSeconds due) { return MakeTimer(TimeKind::Game, due.value); }
Observable<long> Timer(RealSeconds due) { return MakeTimer(TimeKind::Real, due.value); }
Observable<long> Interval(GameSeconds period) { return MakeInterval(TimeKind::Game, period.value); }
Observable<long> Interval(RealSeconds period) { return MakeInterval(TimeKind::Real, period.value); }

Observable<long> EveryUpdate() {
  return Observable<long>::Create([](Callback down) {
    struct State {
      Callback down;
      long next = 0;
    };
    auto st = std::make_shared<State>(State{std::move(down)});
    return detail::ScheduleEveryFrame([st] { st->down(st->next++); }, "Rx::EveryUpdate");
  });
}

}  // namespace rt::Rx
