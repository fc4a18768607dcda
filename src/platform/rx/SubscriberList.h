#pragma once
// The storage behind EventStream and ReactiveValue: the subscribers of one source, in subscription
// order. Not for direct use; the delivery rules are documented on EventStream.
//
// Layout: a flat vector of pointers to heap nodes that hold the callbacks. A node never moves, so a
// callback may subscribe to its own source (the vector may grow) while it runs. Disposing is O(1):
// the node is marked and left in place as a tombstone; tombstones are dropped from the end at once
// and compacted away when they reach half the vector, never while a publish is running. A
// callback disposed during a publish is kept until the outermost publish of its list has
// returned, so a callback is never destroyed while it runs (it may dispose itself).
//
// Main thread only. Destroying the list while it publishes is not supported.

#include <cassert>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/rx/Subscription.h"

namespace rt::detail {

// Logs that a subscription with an empty callback was refused (`source` names the caller).
void LogEmptyCallback(const char* source);

template <class T>
class SubscriberList {
 public:
  using Callback = std::function<void(const T&)>;

  SubscriberList() = default;
  SubscriberList(const SubscriberList&) = delete;
  SubscriberList& operator=(const SubscriberList&) = delete;
  ~SubscriberList();

  // Appends a subscriber; only publishes that start after this call reach it. When `initial` is
  // given it is delivered to the new subscriber at once, as a publish of one. An empty callback
  // subscribes nothing (logged as an error under `source`).
  Subscription Add(Callback callback, const T* initial, const char* source);

  // Delivers `value` to every subscriber present when the call starts, in subscription order,
  // skipping those disposed meanwhile. After each delivery `stop()` is asked whether the rest of
  // this publish is moot (a newer value has been delivered to everyone).
  template <class Stop>
  void Publish(const T& value, Stop&& stop);

  std::size_t Count() const { return nodes_.size() - dead_; }
  bool IsPublishing() const { return depth_ > 0; }

 private:
  struct Node final : DisposableNode {
    Callback callback;
    SubscriberList* list = nullptr;  // null once disposed or once the list is gone
    void Dispose() override {
      if (list) list->Remove(*this);
    }
  };

  // Ends a publish: the outermost one releases what was disposed meanwhile.
  struct PublishScope {
    SubscriberList& list;
    explicit PublishScope(SubscriberList& l) : list(l) { ++list.depth_; }
    ~PublishScope() {
      if (--list.depth_ == 0 && (!list.deferred_.empty() || list.dead_ > 0)) list.Settle();
    }
    PublishScope(const PublishScope&) = delete;
    PublishScope& operator=(const PublishScope&) = delete;
  };

  void Remove(Node& node);
  void Settle();
  void Trim();

  std::vector<Node*> nodes_;     // each holds one reference on its node
  std::vector<Node*> deferred_;  // disposed during a publish; callbacks still held (and a reference)
  std::size_t dead_ = 0;         // tombstones in nodes_
  int depth_ = 0;                // publishes running on this list (re-entrant publishes nest)
};

// ---- Implementation

template <class T>
SubscriberList<T>::~SubscriberList() {
  assert(depth_ == 0 && "SubscriberList: a source was destroyed while it was publishing");
  std::vector<Node*> nodes;
  nodes.swap(nodes_);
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
Subscription SubscriberList<T>::Add(Callback callback, const T* initial, const char* source) {
  if (!callback) {
    LogEmptyCallback(source);
    return {};
  }
  auto* node = new Node;
  node->callback = std::move(callback);
  node->list = this;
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
    Node* node = nodes_[i];  // re-read: a callback may have grown the vector
    if (node->list) {
      node->callback(value);
      if (stop()) break;
    }
  }
}

template <class T>
void SubscriberList<T>::Remove(Node& node) {
  node.list = nullptr;
  ++dead_;
  if (depth_ > 0) {
    node.Retain();
    deferred_.push_back(&node);
    return;
  }
  // Destroyed last: the callback's captured state may dispose or add subscribers of this list.
  Callback doomed;
  doomed.swap(node.callback);
  Trim();
}

template <class T>
void SubscriberList<T>::Settle() {
  while (!deferred_.empty() && depth_ == 0) {
    std::vector<Node*> batch;
    batch.swap(deferred_);
    for (Node* n : batch) {
      Callback doomed;
      doomed.swap(n->callback);
      doomed = nullptr;
      n->Release();
    }
  }
  if (depth_ == 0) Trim();
}

template <class T>
void SubscriberList<T>::Trim() {
  while (!nodes_.empty() && !nodes_.back()->list) {
    Node* n = nodes_.back();
    nodes_.pop_back();
    --dead_;
    n->Release();
  }
  constexpr std::size_t kMinCompaction = 8;
  if (dead_ >= kMinCompaction && dead_ * 2 >= nodes_.size()) {
    std::erase_if(nodes_, [](Node* n) {
      if (n->list) return false;
      n->Release();
      return true;
    });
    dead_ = 0;
  }
}

}  // namespace rt::detail
