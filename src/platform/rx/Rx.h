#pragma once
// Sources driven by the frame loop: timers and intervals (game time unless the argument is real
// time), a value every frame, and a value watched every frame. All run on the main thread, in the
// current world (World::Current at subscription); with no world they log an error and subscribe
// nothing.
//
//   Rx::Timer(GameSeconds{2}).Subscribe([this](long) { Hide(); }).UntilDeactivated(*this);
//   Rx::EveryValueChanged([this] { return slider.Value(); })
//       .Subscribe([this](float v) { Apply(v); })
//       .AddTo(*this);
//
// Timing (see World.h for the frame order):
//   - Timer and Interval fire in the timer phase of the first frame at which their time has come;
//     game time stands still at time scale 0. An interval keeps its schedule (period after period
//     from the subscription), fires at most once per frame, and a period of 0 or less means every
//     frame. Timer delivers one value, 0, and then ends.
//   - EveryUpdate and the polling of EveryValueChanged run after the per-frame hooks, starting with
//     the frame in progress when the per-frame phase has not passed yet.

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/rx/Observable.h"

namespace rt::Rx {

Observable<long> Timer(GameSeconds due);  // 0 once, `due` of game time after subscription
Observable<long> Timer(RealSeconds due);  // 0 once, `due` of real time after subscription
Observable<long> Interval(GameSeconds period);  // 0, 1, 2... the first one `period` after subscription
Observable<long> Interval(RealSeconds period);
Observable<long> EveryUpdate();  // 0, 1, 2... once per frame

// The getter's value at subscription (delivered at once), then every frame whose value differs
// (==) from the last one delivered. The getter runs every frame while subscribed: tie the
// subscription to the component the getter reads.
template <class Getter, class U = std::decay_t<std::invoke_result_t<Getter&>>>
Observable<U> EveryValueChanged(Getter getter) {
  return Observable<U>::Create([getter = std::move(getter)](std::function<void(const U&)> down) -> Subscription {
    struct State {
      Getter getter;
      std::function<void(const U&)> down;
      U last;
    };
    Getter mine = getter;  // each subscription polls its own copy
    U first = mine();
    auto st = std::make_shared<State>(State{std::move(mine), std::move(down), first});
    Subscription polling = detail::ScheduleEveryFrame(
        [st] {
          U now = st->getter();
          if (now == st->last) return;
          st->last = now;
          st->down(now);
        },
        "Rx::EveryValueChanged");
    if (polling.IsEmpty()) return {};
    st->down(first);
    return polling;
  });
}

}  // namespace rt::Rx
