#pragma once
// A multicast stream of events. Never completes.
//
//   EventStream<int> scored;
//   scored.Subscribe([this](int points) { Add(points); }).AddTo(*this);
//   scored.Publish(10);  // delivered to every subscriber before Publish returns
//
// Delivery rules (they hold for ReactiveValue too):
//   - Synchronous, inside Publish, in subscription order.
//   - A subscriber added during a publish does not get that event (it gets later ones, including a
//     publish nested inside the current one).
//   - A subscriber disposed during a publish, by itself or by another one, gets nothing more, not
//     even later in the same loop. Its callback is destroyed once the outermost publish returns,
//     never while it runs.
//   - Publishing from inside a subscriber works: the nested publish is delivered in full first, then
//     the outer one goes on with the subscribers it has not reached yet (who thus see the nested
//     event before the outer one).
//   - Disposing a subscription after its stream is gone is harmless. Destroying or moving a stream
//     from inside one of its own callbacks is not supported.
//   - Main thread only. Events from other threads enter through Observable::ObserveOnMainThread.
//
// The subscriber storage is allocated at the first subscription; a stream nobody listens to costs
// one pointer and Publish on it does nothing.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Subscription.h"
#include "platform/rx/Observable.h"
#include "platform/rx/SubscriberList.h"

namespace rt {

template <class T>
class EventStream {
 public:
  using Callback = std::function<void(const T&)>;

  EventStream() = default;
  EventStream(const EventStream&) = delete;  // subscribers belong to one stream
  EventStream& operator=(const EventStream&) = delete;
  // Moving carries the subscribers along (a moved-from stream has none); assigning over a stream
  // ends its own subscribers as destroying it would (process-wide holders reset with `bus = {}`).
  EventStream(EventStream&&) noexcept = default;
  EventStream& operator=(EventStream&&) noexcept = default;
  ~EventStream() = default;

  // Delivers `event` to the current subscribers; see the rules above.
  void Publish(const T& event) {
    if (list_) list_->Publish(event, [] { return false; });
  }

  // Subscribes `callback` to the events published from now on. An empty callback subscribes
  // nothing (error in the log).
  Subscription Subscribe(Callback callback) const {
    return Storage().Add(std::move(callback), nullptr, "EventStream::Subscribe");
  }
  // The same for a lambda or any other callable: the callback is built in place.
  template <detail::CallableFor<T> F>
  Subscription Subscribe(F&& callback) const {
    return Storage().Add(std::forward<F>(callback), nullptr, "EventStream::Subscribe");
  }

  // A source view of this stream for the operators. It holds the stream weakly: subscribing
  // through it after the stream is gone subscribes nothing.
  Observable<T> AsObservable() const {
    std::weak_ptr<detail::SubscriberList<T>> weak = SharedStorage();
    return Observable<T>::Create([weak = std::move(weak)](Callback callback) -> Subscription {
      if (auto list = weak.lock()) return list->Add(std::move(callback), nullptr, "EventStream::Subscribe");
      return {};
    });
  }

  // Live subscriptions (disposed ones not counted, even before their storage is reclaimed).
  std::size_t SubscriberCount() const { return list_ ? list_->Count() : 0; }

 private:
  detail::SubscriberList<T>& Storage() const { return *SharedStorage(); }
  const std::shared_ptr<detail::SubscriberList<T>>& SharedStorage() const {
    if (!list_) list_ = std::make_shared<detail::SubscriberList<T>>();
    return list_;
  }

  // Lazily made; mutable because creating the storage is invisible to the stream's users.
  mutable std::shared_ptr<detail::SubscriberList<T>> list_;
};

}  // namespace rt
