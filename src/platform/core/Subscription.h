#pragma once
// Subscriptions are values with a lifetime. `Subscribe` returns a move-only `Subscription` that
// disposes when it goes out of scope, so the call site must say how long it lives:
//   stream.Subscribe(f).AddTo(bag);             // until the bag is cleared or disposed
//   stream.Subscribe(f).AddTo(component);       // until the component is destroyed
//   stream.Subscribe(f).UntilDeactivated(comp); // until the component's next deactivation
//   stream.Subscribe(f).Forever();              // deliberately for the whole process
// Disposing is idempotent and may happen inside a notification: a disposed subscriber gets
// nothing more, not even later in the same publish.
//
// The handle and its bags live in core because core's own work ends with them (timers, every-frame
// callbacks, a component's "until deactivated" and "until destroyed" bags); rx streams build on it.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace rt {

class Component;
class DisposableBag;

namespace detail {
// The shared part of a subscription. Reference counted (main thread only) so that a handle can be
// disposed after its source is gone, and a source can finish with a node whose handle is gone.
class DisposableNode {
 public:
  virtual void Dispose() = 0;  // idempotent
  // For a node that serves many subscriptions (a subscriber list): disposes the one `slot` of that
  // `generation` names, once. A node of one subscription ignores the slot.
  virtual void DisposeSlot(std::uint32_t /*slot*/, std::uint32_t /*generation*/) { Dispose(); }
  void Retain() { ++refs_; }
  void Release() {
    if (--refs_ == 0) delete this;
  }

 protected:
  virtual ~DisposableNode() = default;

 private:
  uint32_t refs_ = 1;
};
}  // namespace detail

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  // Adopts one reference on `node`; `slot` and `generation` name the subscription within it.
  explicit Subscription(detail::DisposableNode* node, std::uint32_t slot = 0, std::uint32_t generation = 0)
      : node_(node), slot_(slot), generation_(generation) {}
  Subscription(Subscription&& other) noexcept
      : node_(std::exchange(other.node_, nullptr)), slot_(other.slot_), generation_(other.generation_) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Dispose();
      node_ = std::exchange(other.node_, nullptr);
      slot_ = other.slot_;
      generation_ = other.generation_;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Dispose(); }

  // A subscription that runs `onDispose` once when disposed.
  static Subscription FromFunction(std::function<void()> onDispose);

  void Dispose() {
    if (auto* n = node_) {
      node_ = nullptr;
      n->DisposeSlot(slot_, generation_);
      n->Release();
    }
  }
  bool IsEmpty() const { return node_ == nullptr; }

  void AddTo(DisposableBag& bag) &&;
  // Both tie the subscription to a component: a component whose destruction has begun disposes
  // it at once, so no subscriber runs against a destroyed component.
  void AddTo(Component& owner) &&;             // disposed when `owner` is destroyed
  void UntilDeactivated(Component& owner) &&;  // disposed at `owner`'s next deactivation (or destruction)
  void Forever() &&;                           // released without disposing: lives as long as its source

 private:
  detail::DisposableNode* node_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// Subscriptions disposed together. Clearing disposes them in the order they were added; a
// disposed bag disposes anything added later at once.
class DisposableBag {
 public:
  DisposableBag() = default;
  DisposableBag(const DisposableBag&) = delete;
  DisposableBag& operator=(const DisposableBag&) = delete;
  DisposableBag(DisposableBag&&) = default;
  DisposableBag& operator=(DisposableBag&&) = default;
  ~DisposableBag() { Clear(); }

  void Add(Subscription subscription);
  void Clear();    // disposes every subscription; the bag stays usable
  void Dispose();  // Clear, and dispose future additions immediately
  bool IsDisposed() const { return disposed_; }
  std::size_t Count() const { return items_.size(); }

 private:
  std::vector<Subscription> items_;
  bool disposed_ = false;
};

}  // namespace rt
