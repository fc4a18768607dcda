#pragma once
// The storage behind EventStream and ReactiveValue: the subscribers of one source, in subscription
// order. Not for direct use; the delivery rules are documented on EventStream.
//
// Layout: a flat vector of pointers to heap nodes that hold the callbacks; each node knows its slot.
// A node never moves, so a callback may subscribe to its own source (the vector may grow) while it
// runs. Disposing is O(1): the slot becomes a tombstone (null); tombstones are dropped from the end
// at once and compacted away when they reach half the vector, never while a publish is running. A
// callback disposed during a publish is kept until the outermost publish of its list has
// returned, so a callback is never destroyed while it runs (it may dispose itself). Publishing
// allocates nothing.
//
// Main thread only. Destroying the list while it publishes is not supported.

#include <cassert>
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Subscription.h"

namespace rt::detail {

// Logs that a subscription with an empty callback was refused (`source` names the caller).
void LogEmptyCallback(const char* source);

// Recycles the memory of subscriber nodes (one size for every T): subscribing and disposing then
// costs half as much as through malloc, and disposing many at once several times less. Like the
// heap, it keeps what it is given back (up to kMaxCached blocks; beyond that they go to the heap),
// so it holds no more than the process's peak of live subscriptions. Per thread, so that a node
// released on another thread (a rare end of a cross-thread subscription) is safe; a thread's
// blocks go back to the heap when it ends.
struct NodeCache {
  static constexpr std::size_t kBlockSize = 64;
  static constexpr std::size_t kMaxCached = std::size_t{1} << 18;  // 16 MiB

  struct FreeBlock {
    FreeBlock* next;
  };
  // Trivially destructible, so that reaching it costs no initialisation check.
  struct Blocks {
    FreeBlock* head;
    std::size_t count;
    bool releaseAtExit;
  };

  static void* Allocate(std::size_t size) {
    Blocks& c = blocks_;
    if (size > kBlockSize || !c.head) return ::operator new(kBlockSize < size ? size : kBlockSize);
    --c.count;
    return std::exchange(c.head, c.head->next);
  }
  static void Free(void* p, std::size_t size) noexcept {
    Blocks& c = blocks_;
    if (size > kBlockSize || c.count >= kMaxCached) return ::operator delete(p);
    if (!c.releaseAtExit) ArrangeRelease();
    c.head = new (p) FreeBlock{c.head};
    ++c.count;
  }

 private:
  static void ArrangeRelease() noexcept;  // once per thread: frees the thread's blocks when it ends
  static void ReleaseAll() noexcept;
  static inline thread_local constinit Blocks blocks_{nullptr, 0, false};
};
// Callables a subscriber callback of T is built from in place (the callback type itself excluded).
template <class F, class T>
concept CallableFor =
    !std::is_same_v<std::decay_t<F>, std::function<void(const T&)>> && std::is_invocable_v<F&, const T&>;

template <class T>
class SubscriberList {
 public:
  using Callback = std::function<void(const T&)>;

  SubscriberList() = default;
  SubscriberList(const SubscriberList&) = delete;
  SubscriberList& operator=(const SubscriberList&) = delete;
  ~SubscriberList();

  // Appends a subscriber (anything a Callback is made from, built in place); only publishes that
  // start after this call reach it. When `initial` is given it is delivered to the new subscriber
  // at once, as a publish of one. An empty callback subscribes nothing (logged under `source`).
  template <class F>
  Subscription Add(F&& callback, const T* initial, const char* source);

  // Delivers `value` to every subscriber present when the call starts, in subscription order,
  // skipping those disposed meanwhile. After each delivery `stop()` is asked whether the rest of
  // this publish is moot (a newer value has been delivered to everyone).
  template <class Stop>
  [[gnu::always_inline]] inline void Publish(const T& value, Stop&& stop);

  std::size_t Count() const { return nodes_.size() - dead_; }

 private:
  struct Node final : DisposableNode {
    template <class F>
    Node(F&& cb, SubscriberList* owner, std::size_t at)
        : callback(std::forward<F>(cb)), list(owner), index(at) {}
    Callback callback;
    SubscriberList* list;  // null once disposed or once the list is gone
    std::size_t index;     // its slot in list->nodes_ while listed
    void Dispose() override {
      if (list) list->Remove(*this);
    }
    static void* operator new(std::size_t size) { return NodeCache::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { NodeCache::Free(p, size); }
  };
  static_assert(sizeof(Node) <= NodeCache::kBlockSize);

  // Ends a publish: the outermost one releases what was disposed meanwhile.
  struct PublishScope {
    SubscriberList& list;
    explicit PublishScope(SubscriberList& l) : list(l) { ++list.depth_; }
    ~PublishScope() {
      if (--list.depth_ == 0 && !list.deferred_.empty()) list.Settle();
    }
    PublishScope(const PublishScope&) = delete;
    PublishScope& operator=(const PublishScope&) = delete;
  };

  void Remove(Node& node);
  void Settle();
  void Tidy();

  std::vector<Node*> nodes_;     // null: a tombstone; otherwise holds one reference on its node
  std::vector<Node*> deferred_;  // disposed during a publish: callbacks not yet destroyed (a reference each)
  std::size_t dead_ = 0;         // tombstones in nodes_
  int depth_ = 0;                // publishes running on this list (re-entrant publishes nest)
};

// ---- Implementation

template <class T>
SubscriberList<T>::~SubscriberList() {
  assert(depth_ == 0 && "SubscriberList: a source was destroyed while it was publishing");
  std::vector<Node*> nodes;
  nodes.swap(nodes_);
  std::erase(nodes, nullptr);
  // Detach first, so that a callback's captured state can dispose any node of this list harmlessly.
  for (Node* n : nodes) n->list = nullptr;
  for (Node* n : nodes) {
    Callback doomed;
    doomed.swap(n->callback);
    n->Release();
  }
  for (Node* n : deferred_) n->Release();
}

template <class T>
template <class F>
Subscription SubscriberList<T>::Add(F&& callback, const T* initial, const char* source) {
  auto* node = new Node(std::forward<F>(callback), this, nodes_.size());
  if (!node->callback) {
    node->Release();
    LogEmptyCallback(source);
    return {};
  }
  node->Retain();  // the list's reference; the Subscription adopts the first
  nodes_.push_back(node);
  Subscription handle(node);
  if (initial) {
    PublishScope scope(*this);
    node->callback(*initial);
  }
  return handle;
}

template <class T>
template <class Stop>
void SubscriberList<T>::Publish(const T& value, Stop&& stop) {
  const std::size_t n = nodes_.size();
  if (n == 0) return;
  PublishScope scope(*this);
  for (std::size_t i = 0; i < n; ++i) {
    if (Node* node = nodes_[i]) {  // re-read: a callback may have grown or punched the vector
      node->callback(value);
      if (stop()) break;
    }
  }
}

template <class T>
void SubscriberList<T>::Remove(Node& node) {
  node.list = nullptr;
  nodes_[node.index] = nullptr;
  ++dead_;
  if (depth_ > 0) {
    deferred_.push_back(&node);  // takes over the list's reference; the callback may be running
    return;
  }
  // Destroyed last: the callback's captured state may dispose or add subscribers of this list.
  Callback doomed;
  doomed.swap(node.callback);
  node.Release();  // the list's; the disposing handle still holds one
  Tidy();
}

template <class T>
void SubscriberList<T>::Settle() {
  while (!deferred_.empty() && depth_ == 0) {
    std::vector<Node*> batch;
    batch.swap(deferred_);
    for (Node* n : batch) {
      {
        Callback doomed;
        doomed.swap(n->callback);
      }
      n->Release();
    }
  }
  if (depth_ == 0) Tidy();
}

// Drops tombstones from the end, and compacts once they are half of the slots. Runs no user code.
template <class T>
void SubscriberList<T>::Tidy() {
  while (!nodes_.empty() && !nodes_.back()) {
    nodes_.pop_back();
    --dead_;
  }
  constexpr std::size_t kMinCompaction = 8;
  if (dead_ >= kMinCompaction && dead_ * 2 >= nodes_.size()) {
    std::size_t kept = 0;
    for (Node* n : nodes_)
      if (n) {
        n->index = kept;
        nodes_[kept++] = n;
      }
    nodes_.resize(kept);
    dead_ = 0;
  }
}

}  // namespace rt::detail
