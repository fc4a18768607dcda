#pragma once
// A composable source of values: what EventStream::AsObservable, ReactiveValue::AsObservable and
// the Rx:: factories return, and what the operators build on. An Observable is a cheap value (a
// shared recipe); each Subscribe runs the recipe anew, so every subscription has its own state
// (its own Take count, its own Pairwise history, its own pending delays).
//
//   clicks.AsObservable()
//       .Filter([](const Click& c) { return c.name == "play"; })
//       .Take(1)
//       .Subscribe([this](const Click&) { Play(); })
//       .UntilDeactivated(*this);
//
// Operators (each returns a new Observable; the source is untouched):
//   Filter(pred)           values for which pred(value) is true
//   Select(fn)             fn(value), of fn's result type
//   Take(n)                the first n values, then ends (the source subscription is disposed)
//   Pairwise()             {previous, current} from the second value on
//   Delay(GameSeconds)     each value later by that much game time (stands still at time scale 0)
//   DoOnSubscribe(fn)      fn() at every subscription, before the source is subscribed
//   ObserveOnMainThread()  values delivered in the frame loop (see below)
//   TakeUntilDeactivated(c) ends at the component's next deactivation or its destruction
//
// Traps:
//   - Values are delivered synchronously by the source; operators add no buffering, except Delay and
//     ObserveOnMainThread, which hand values to the frame loop.
//   - ObserveOnMainThread always defers, even on the main thread: a value reaches the subscriber in
//     the frame loop's main-thread phase (after the timers) of the next frame run, never inside the
//     call that produced it. Its entry (the callback it gives its source) is the one piece of this
//     library that may be called from any thread. Disposing its subscription drops values that are
//     still queued.
//   - Delay and ObserveOnMainThread need a world (World::Current); with none they log an error and
//     drop the values (Delay) or subscribe nothing (ObserveOnMainThread).
//   - A source made with Create calls the callback it was given from the main thread (unless the
//     next operator is ObserveOnMainThread), never after the returned subscription was disposed, and
//     must not destroy that callback while it runs. The returned subscription may be released
//     without being disposed (Subscription::Forever): the source then goes on for as long as it
//     lives, so it must not hold its own upstream subscription only inside that returned one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace rt {

class Component;

// The one empty value, of streams that only say "now": button clicks, the app's timer shortcuts.
struct Unit {
  friend constexpr bool operator==(Unit, Unit) { return true; }
};

namespace detail {
// Services of the current world, reached from the operators' templates (errors name `source`).
Subscription ScheduleAfter(TimeKind kind, double seconds, std::function<void()> fn, const char* source);
Subscription ScheduleEvery(TimeKind kind, double period, std::function<void()> fn, const char* source);
Subscription ScheduleEveryFrame(std::function<void()> fn, const char* source);
std::shared_ptr<MainThreadQueue> CurrentMainQueue(const char* source);  // null when there is no world
// A weak handle on `component` (as an Object, so that this header needs no Component definition).
Ref<Object> WeakComponent(Component& component);
// Disposes `subscription` at the next deactivation (or the destruction) of the component `owner`
// names; at once when that component is gone.
void DisposeOnDeactivation(const Ref<Object>& owner, Subscription subscription);
void LogEmptyCallback(const char* source);
}  // namespace detail

template <class T>
class Observable {
 public:
  using ValueType = T;
  using Callback = std::function<void(const T&)>;
  using SubscribeFunction = std::function<Subscription(Callback)>;

  // A source that never delivers anything.
  Observable() = default;
  // A source defined by what a subscription does: `subscribe` receives the subscriber's callback and
  // returns what ends that subscription. See the traps above for what a source must honour.
  static Observable Create(SubscribeFunction subscribe) {
    Observable o;
    if (subscribe) o.subscribe_ = std::make_shared<const SubscribeFunction>(std::move(subscribe));
    return o;
  }

  // Starts a subscription. An empty callback subscribes nothing (error in the log).
  Subscription Subscribe(Callback callback) const {
    if (!callback) {
      detail::LogEmptyCallback("Observable::Subscribe");
      return {};
    }
    if (!subscribe_) return {};
    return (*subscribe_)(std::move(callback));
  }

  template <class Pred>
  Observable Filter(Pred pred) const {
    return Create([source = *this, pred = std::move(pred)](Callback down) {
      return source.Subscribe([pred, down = std::move(down)](const T& v) {
        if (pred(v)) down(v);
      });
    });
  }

  template <class Fn, class U = std::decay_t<std::invoke_result_t<const Fn&, const T&>>>
  Observable<U> Select(Fn fn) const {
    return Observable<U>::Create([source = *this, fn = std::move(fn)](std::function<void(const U&)> down) {
      return source.Subscribe([fn, down = std::move(down)](const T& v) { down(fn(v)); });
    });
  }

  // The first `count` values; then the source subscription is disposed. `count` <= 0 subscribes
  // nothing and delivers nothing.
  Observable Take(int count) const;

  Observable<std::pair<T, T>> Pairwise() const;

  // Each value `delay` of game time later, in order; values in flight are dropped when the
  // subscription is disposed. A delay of 0 delivers in the next timer phase of the frame loop.
  Observable Delay(GameSeconds delay) const;

  Observable DoOnSubscribe(std::function<void()> onSubscribe) const {
    return Create([source = *this, onSubscribe = std::move(onSubscribe)](Callback down) {
      if (onSubscribe) onSubscribe();
      return source.Subscribe(std::move(down));
    });
  }

  Observable ObserveOnMainThread() const;

  // Ends (without a further value) at `owner`'s next deactivation, or when it is destroyed.
  // Subscribing once `owner` is gone subscribes nothing.
  Observable TakeUntilDeactivated(Component& owner) const;

 private:
  std::shared_ptr<const SubscribeFunction> subscribe_;
};

// ---- Implementation

template <class T>
Observable<T> Observable<T>::Take(int count) const {
  return Create([source = *this, count](Callback down) -> Subscription {
    if (count <= 0) return {};
    struct State {
      Callback down;
      int remaining;
      bool done = false;
      Subscription upstream;
    };
    auto st = std::make_shared<State>(State{std::move(down), count});
    Subscription upstream = source.Subscribe([st](const T& v) {
      if (st->done) return;
      if (--st->remaining == 0) {
        st->done = true;
        st->down(v);
        st->upstream.Dispose();  // may be empty still when the source delivers inside Subscribe
      } else {
        st->down(v);
      }
    });
    if (st->done) return {};  // the whole count arrived inside Subscribe; `upstream` ends here
    st->upstream = std::move(upstream);
    return Subscription::FromFunction([st] {
      st->done = true;
      st->upstream.Dispose();
    });
  });
}

template <class T>
Observable<std::pair<T, T>> Observable<T>::Pairwise() const {
  using Pair = std::pair<T, T>;
  return Observable<Pair>::Create([source = *this](std::function<void(const Pair&)> down) {
    struct State {
      std::function<void(const Pair&)> down;
      std::optional<T> previous;
    };
    auto st = std::make_shared<State>(State{std::move(down), std::nullopt});
    return source.Subscribe([st](const T& v) {
      if (!st->previous) {
        st->previous = v;
        return;
      }
      Pair pair{std::move(*st->previous), v};
      st->previous = v;
      st->down(pair);
    });
  });
}

template <class T>
Observable<T> Observable<T>::Delay(GameSeconds delay) const {
  return Create([source = *this, delay](Callback down) -> Subscription {
    struct State {
      Callback down;
      std::map<std::uint64_t, Subscription> pending;  // in-flight timers by arrival
      std::uint64_t next = 0;
      bool disposed = false;
      Subscription upstream;
    };
    auto st = std::make_shared<State>();
    st->down = std::move(down);
    st->upstream = source.Subscribe([st, delay](const T& v) {
      if (st->disposed) return;
      const std::uint64_t id = st->next++;
      Subscription timer = detail::ScheduleAfter(
          TimeKind::Game, delay.value,
          [st, id, v] {
            if (st->disposed) return;
            auto it = st->pending.find(id);
            if (it == st->pending.end()) return;
            Subscription self = std::move(it->second);  // fired already; released after the delivery
            st->pending.erase(it);
            st->down(v);
          },
          "Observable::Delay");
      if (!timer.IsEmpty()) st->pending.emplace(id, std::move(timer));
    });
    return Subscription::FromFunction([st] {
      st->disposed = true;
      st->upstream.Dispose();
      auto pending = std::move(st->pending);
      st->pending.clear();
      for (auto& [id, timer] : pending) timer.Dispose();
    });
  });
}

template <class T>
Observable<T> Observable<T>::ObserveOnMainThread() const {
  return Create([source = *this](Callback down) -> Subscription {
    std::shared_ptr<MainThreadQueue> queue = detail::CurrentMainQueue("Observable::ObserveOnMainThread");
    if (!queue) return {};
    // Touched on the main thread only, except that other threads copy the pointer to it (atomic)
    // and post to the queue (locked). The source's callback owns it, and it owns the source's
    // subscription: a subscription kept Forever lives as long as the source keeps its callback.
    struct State {
      Callback down;
      bool live = true;
      int running = 0;
      Subscription upstream;
      std::shared_ptr<MainThreadQueue> queue;
      std::thread::id mainThread = std::this_thread::get_id();  // subscriptions start there
      ~State() {
        // The last owner may be another thread (a source dropping its callback there): what is
        // left is then released on the main thread, by the queue.
        if (std::this_thread::get_id() != mainThread && (down || !upstream.IsEmpty()))
          queue->Post(
              [doomed = std::move(down), up = std::make_shared<Subscription>(std::move(upstream))] {});
      }
    };
    auto st = std::make_shared<State>();
    st->down = std::move(down);
    st->queue = queue;
    Subscription upstream = source.Subscribe([st](const T& v) {
      st->queue->Post([st, v] {
        if (!st->live) return;
        ++st->running;
        st->down(v);
        if (--st->running == 0 && !st->live) st->down = nullptr;
      });
    });
    st->upstream = std::move(upstream);
    return Subscription::FromFunction([st] {
      st->live = false;
      st->upstream.Dispose();
      if (st->running == 0) st->down = nullptr;
    });
  });
}

template <class T>
Observable<T> Observable<T>::TakeUntilDeactivated(Component& owner) const {
  return Create([source = *this, weakOwner = detail::WeakComponent(owner)](Callback down) -> Subscription {
    if (!weakOwner) return {};  // destroyed meanwhile
    auto upstream = std::make_shared<Subscription>(source.Subscribe(std::move(down)));
    detail::DisposeOnDeactivation(weakOwner, Subscription::FromFunction([upstream] { upstream->Dispose(); }));
    return Subscription::FromFunction([upstream] { upstream->Dispose(); });
  });
}

}  // namespace rt
