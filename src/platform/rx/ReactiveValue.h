#pragma once
// A value that notifies its subscribers when it changes. Used for preferences, the coin balance and
// widget states; T is any copyable type with == (bool, int, float, std::string...).
//
//   ReactiveValue<int> coins = 0;
//   coins.Subscribe([this](int c) { label.SetText(Format(c)); }).AddTo(*this);  // runs now with 0
//   coins.Set(5);   // notifies: 5
//   coins.Set(5);   // equal: notifies nobody
//   coins.SetAndForceNotify(5);  // notifies: 5
//
// Delivery follows the EventStream rules. In addition:
//   - A new subscriber receives the current value at once, inside Subscribe, then every change.
//   - Setting the value inside a subscriber works: the nested change is delivered to everyone first,
//     and the outer delivery then stops, because the subscribers it had not reached yet have already
//     received the newer value. So every subscriber's last delivery is the current value, and a
//     chain of values that set each other settles as soon as a set leaves its value unchanged.
//   - Each callback's argument is a copy owned by that delivery: it stays as it was for the whole
//     callback even when the callback sets the value.
//   - Main thread only. Destroying or moving a value from inside one of its own callbacks is not
//     supported.

#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Subscription.h"
#include "platform/rx/Observable.h"
#include "platform/rx/SubscriberList.h"

namespace rt {

template <class T>
class ReactiveValue {
 public:
  using Callback = std::function<void(const T&)>;

  ReactiveValue() requires std::default_initializable<T> : core_(std::make_shared<Core>(T{})) {}
  ReactiveValue(T initial) : core_(std::make_shared<Core>(std::move(initial))) {}  // implicit on purpose

  ReactiveValue(const ReactiveValue&) = delete;  // subscribers belong to one value
  ReactiveValue& operator=(const ReactiveValue&) = delete;
  // Moving carries the value and its subscribers along; the moved-from value keeps a copy of the
  // value and no subscribers. Assigning over a value ends its subscribers as destroying it would.
  ReactiveValue(ReactiveValue&& other) : core_(std::make_shared<Core>(other.Value())) {
    core_.swap(other.core_);
  }
  ReactiveValue& operator=(ReactiveValue&& other) {
    if (this != &other) {
      auto fresh = std::make_shared<Core>(other.Value());
      core_.swap(other.core_);
      other.core_ = std::move(fresh);  // the old core, with its subscribers, ends here
    }
    return *this;
  }
  // `value = x` would silently drop the subscribers through the implicit constructor; say which
  // you mean: Set(x), or assign a whole ReactiveValue to start afresh.
  ReactiveValue& operator=(const T&) = delete;

  const T& Value() const { return core_->value; }

  // Stores `value`; notifies the subscribers only when it differs from the current one.
  void Set(T value) {
    Core& c = *core_;
    if (c.value == value) return;
    c.Assign(std::move(value));
  }
  // Stores `value` and notifies even when it equals the current one.
  void SetAndForceNotify(T value) { core_->Assign(std::move(value)); }

  // Delivers the current value to `callback` at once, then every change. An empty callback
  // subscribes nothing (error in the log).
  Subscription Subscribe(Callback callback) const { return core_->Subscribe(std::move(callback)); }
  // The same for a lambda or any other callable: the callback is built in place.
  template <detail::CallableFor<T> F>
  Subscription Subscribe(F&& callback) const {
    return core_->Subscribe(std::forward<F>(callback));
  }

  // A source view of this value (subscribing delivers the current value first). It holds the
  // value weakly: subscribing through it after the value is gone subscribes nothing.
  Observable<T> AsObservable() const {
    std::weak_ptr<Core> weak = core_;
    return Observable<T>::Create([weak = std::move(weak)](Callback callback) -> Subscription {
      if (auto core = weak.lock()) return core->Subscribe(std::move(callback));
      return {};
    });
  }

  std::size_t SubscriberCount() const { return core_->list.Count(); }

 private:
  struct Core {
    explicit Core(T v) : value(std::move(v)) {}
    void Assign(T v) {
      value = v;
      const std::uint64_t mine = ++version;
      // Stops once a subscriber has set the value again: that newer publish reached everyone.
      list.Publish(v, [this, mine] { return version != mine; });
    }
    template <class F>
    Subscription Subscribe(F&& callback) {
      const T current = value;
      return list.Add(std::forward<F>(callback), &current, "ReactiveValue::Subscribe");
    }

    T value;
    std::uint64_t version = 0;
    detail::SubscriberList<T> list;
  };

  std::shared_ptr<Core> core_;
};

}  // namespace rt
