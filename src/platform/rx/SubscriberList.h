#pragma once
// The storage behind EventStream and ReactiveValue: the subscribers of one source, in subscription
// order. Not for direct use; the delivery rules are documented on EventStream.
//
// Layout: the callbacks themselves (InlineCallable: small ones inline) lie in subscription order in
// chunks of 16, so a publish walks contiguous memory without a pointer per subscriber. A chunk never moves: a
// callback may subscribe to its own source (a new one is appended) while it runs. The snapshot of a publish
// is the count of subscribers when it starts; a subscriber disposed meanwhile loses its delivery and is
// skipped.
//
// Delivery: each entry points at a delivery of its callable's type. A publish calls a lone subscriber
// through one indirect call, as std::function would; a run of consecutive subscribers of one type (say,
// made by one lambda expression in a loop) gets one call of that type's delivery loop, which calls each of
// them directly, inlined. The loop re-reads the next entry after each call, so a disposal made by a
// callback is seen at once.
//
// Handles: a Subscription names a slot (an id and its generation) of the list's anchor, a small
// reference-counted block that outlives the list when handles do, so disposing after the source is
// gone is harmless. Ids come back through a free list and each reuse bumps the generation, so a stale
// handle disposes nothing; subscribing allocates nothing once the list has grown to its peak.
//
// Disposing clears the entry's delivery; dead entries are dropped from the end at once and
// compacted away when they reach half the entries, never while a publish is running. A callback disposed
// during a publish is destroyed once the outermost publish of its list has returned, so a callback is never
// destroyed while it runs (it may dispose itself). Publishing allocates nothing.
//
// Main thread only. Destroying the list while it publishes is not supported.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/InlineFunction.h"
#include "platform/core/Subscription.h"

namespace rt::detail {

// Logs that a subscription with an empty callback was refused (`source` names the caller).
void LogEmptyCallback(const char* source);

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

  // Ends a publish early once `*counter` differs from `expected` (for ReactiveValue: a newer value
  // has been delivered to everyone, so the rest of this publish is moot). No counter: never.
  struct Watch {
    const std::uint64_t* counter = nullptr;
    std::uint64_t expected = 0;
    bool Stopped() const { return counter && *counter != expected; }
  };

  // Delivers `value` to every subscriber present when the call starts, in subscription order,
  // skipping those disposed meanwhile; `watch` is consulted after each delivery.
  [[gnu::always_inline]] inline void Publish(const T& value, Watch watch = {});

  std::size_t Count() const { return size_ - dead_; }

 private:
  // A free slot's position holds kFree and the next free slot (kNoSlot ends the free list).
  static constexpr std::uint32_t kFree = 0x8000'0000u;
  static constexpr std::uint32_t kNoSlot = 0x7FFF'FFFFu;
  struct Slot {
    std::uint32_t position;        // of its entry while listed
    std::uint32_t generation = 1;  // bumped when the slot is freed, so stale handles miss
  };
  // What the handles point at. The list holds one reference, each handle another.
  struct Anchor final : DisposableNode {
    SubscriberList* list;  // null once the list is gone
    explicit Anchor(SubscriberList* l) : list(l) {}
    void Dispose() override {}
    void DisposeSlot(std::uint32_t slot, std::uint32_t generation) override {
      if (list) list->Remove(slot, generation);
    }
  };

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

  // How a publish calls an entry: delivers to `first` and returns the entry after it; a run delivery
  // goes on to the entries after it that hold that same run delivery (up to `end`, while `watch` does
  // not stop). An entry holds its type's single delivery, or its run delivery when the next entry was
  // of the same type when that one was added, so a lone subscriber costs one load and one indirect
  // call, as a std::function would, and a run one call for all but its last entry. A run checks each
  // entry as it goes: a stale mark (the next one disposed or replaced) only ends the run.
  struct Entry;
  using Deliver = Entry* (*)(Entry* first, Entry* end, const T& value, Watch watch);
  template <class D>
  static Entry* DeliverSingle(Entry* e, Entry*, const T& value, Watch) {
    std::invoke(e->callable.template Target<D>(), value);
    return e + 1;
  }
  template <class D>
  static Entry* DeliverRun(Entry* first, Entry* end, const T& value, Watch watch);
  static Entry* DeliverNothing(Entry* e, Entry*, const T&, Watch) { return e + 1; }  // disposed
  // A callable type's two deliveries; its address names the type.
  struct Kind {
    Deliver single, run;
  };
  template <class D>
  static constexpr Kind kKindOf{&DeliverSingle<D>, &DeliverRun<D>};

  struct Entry {
    Deliver deliver = nullptr;  // DeliverNothing once disposed; null when unused
    InlineCallable callable;    // a disposed one's may stay until the end of a publish
    bool Live() const { return deliver != &DeliverNothing; }
  };

  static constexpr std::size_t kChunkShift = 4;  // 16 entries (576 bytes) a chunk
  static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkShift;
  struct Chunk {
    Entry entries[kChunkSize];
    const Kind* kinds[kChunkSize];    // the type of each entry, for marking runs
    std::uint32_t slots[kChunkSize];  // the slot of each entry
  };
  Entry& At(std::size_t position) {
    return chunks_[position >> kChunkShift]->entries[position & (kChunkSize - 1)];
  }
  const Kind*& KindAt(std::size_t position) {
    return chunks_[position >> kChunkShift]->kinds[position & (kChunkSize - 1)];
  }
  std::uint32_t& SlotAt(std::size_t position) {
    return chunks_[position >> kChunkShift]->slots[position & (kChunkSize - 1)];
  }

  // Delivers to the `count` (> 0) entries from `e` on, in one chunk; false when `watch` stopped it.
  [[gnu::always_inline]] static inline bool DeliverTo(Entry* e, std::size_t count, const T& value,
                                                      Watch watch);
  [[gnu::always_inline]] inline void Remove(std::uint32_t slot, std::uint32_t generation);
  [[gnu::noinline]] void RemoveEntry(Entry& entry, std::uint32_t position);
  void Settle();
  void Tidy();
  [[gnu::noinline]] void Compact();

  // What a publish reads first, then the bookkeeping of subscribing and disposing.
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::size_t size_ = 0;                 // entries in use, dead ones included
  int depth_ = 0;                        // publishes running on this list (re-entrant publishes nest)
  std::vector<std::uint32_t> deferred_;  // positions whose callbacks wait for the end of a publish
  std::size_t dead_ = 0;                 // dead entries among them
  std::size_t capacity_ = 0;             // entries in the chunks
  std::vector<Slot> slots_;
  std::uint32_t freeSlot_ = kNoSlot;  // head of the free list
  Anchor* anchor_ = nullptr;          // made at the first subscription
};

// ---- Implementation

template <class T>
SubscriberList<T>::~SubscriberList() {
  assert(depth_ == 0 && "SubscriberList: a source was destroyed while it was publishing");
  if (!anchor_) return;
  // Detach first, so that a callback's captured state can dispose any handle of this list harmlessly.
  anchor_->list = nullptr;
  std::vector<InlineCallable> doomed;
  doomed.reserve(size_);
  for (std::size_t p = 0; p < size_; ++p) doomed.push_back(std::move(At(p).callable));
  doomed.clear();
  anchor_->Release();
}

template <class T>
template <class F>
Subscription SubscriberList<T>::Add(F&& callback, const T* initial, const char* source) {
  using D = std::decay_t<F>;
  if (size_ == capacity_) {
    chunks_.push_back(std::make_unique<Chunk>());
    capacity_ += kChunkSize;
  }
  Chunk& chunk = *chunks_[size_ >> kChunkShift];
  const std::size_t index = size_ & (kChunkSize - 1);
  Entry& entry = chunk.entries[index];
  if (!entry.callable.Build(std::forward<F>(callback))) {
    LogEmptyCallback(source);
    return {};
  }
  if (!anchor_) anchor_ = new Anchor(this);
  std::uint32_t slot = freeSlot_;
  if (slot == kNoSlot) {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    freeSlot_ = slots_[slot].position & ~kFree;
  }
  chunk.slots[index] = slot;
  chunk.kinds[index] = &kKindOf<D>;
  entry.deliver = &DeliverSingle<D>;
  if (size_ > 0) {  // the newest before it now starts (or goes on with) a run of this type
    Entry& previous = At(size_ - 1);
    if (previous.Live() && KindAt(size_ - 1) == &kKindOf<D>) previous.deliver = &DeliverRun<D>;
  }
  slots_[slot].position = static_cast<std::uint32_t>(size_++);
  anchor_->Retain();
  Subscription handle(anchor_, slot, slots_[slot].generation);
  if (initial) {
    PublishScope scope(*this);
    DeliverSingle<D>(&entry, nullptr, *initial, {});  // the entry stays put: chunks never move
  }
  return handle;
}

template <class T>
template <class D>
auto SubscriberList<T>::DeliverRun(Entry* e, Entry* end, const T& value, Watch watch) -> Entry* {
  do {
    std::invoke(e->callable.template Target<D>(), value);
    ++e;  // the next entry is read after the call: the callback may have disposed it
  } while (e != end && e->deliver == &DeliverRun<D> && !watch.Stopped());
  return e;
}

template <class T>
void SubscriberList<T>::Publish(const T& value, Watch watch) {
  const std::size_t n = size_;
  if (n == 0) return;
  PublishScope scope(*this);
  if (n == 1) {  // the most common source: a button's clicks, a value shown in one place
    Entry& e = chunks_[0]->entries[0];
    e.deliver(&e, &e + 1, value, watch);
    return;
  }
  // A chunk stays put while its callbacks run, even when they add chunks.
  for (std::size_t first = 0; first < n; first += kChunkSize)
    if (!DeliverTo(chunks_[first >> kChunkShift]->entries, std::min(n - first, kChunkSize), value, watch))
      return;
}

template <class T>
bool SubscriberList<T>::DeliverTo(Entry* e, std::size_t count, const T& value, Watch watch) {
  Entry* const end = e + count;
  do {  // count > 0
    e = e->deliver(e, end, value, watch);
    if (watch.Stopped()) return false;
  } while (e != end);
  return true;
}

template <class T>
void SubscriberList<T>::Remove(std::uint32_t slot, std::uint32_t generation) {
  Slot& s = slots_[slot];
  if (s.generation != generation) return;  // disposed before
  ++s.generation;
  const std::uint32_t position = std::exchange(s.position, kFree | freeSlot_);
  freeSlot_ = slot;
  Entry& entry = At(position);
  entry.deliver = &DeliverNothing;  // gets nothing more, not even later in a publish running now
  // The common end of a short-lived subscription: the newest one leaves, nothing else is dead and
  // nothing of the user's runs.
  if (depth_ == 0 && dead_ == 0 && position + 1 == size_ && entry.callable.IsInline()) {
    entry.callable.Reset();
    --size_;
    return;
  }
  RemoveEntry(entry, position);
}

template <class T>
void SubscriberList<T>::RemoveEntry(Entry& entry, std::uint32_t position) {
  ++dead_;
  if (depth_ > 0) {
    deferred_.push_back(position);  // the callback may be running
    return;
  }
  // Destroyed last: the callback's captured state may dispose or add subscribers of this list.
  InlineCallable doomed = std::move(entry.callable);
  Tidy();
}

template <class T>
void SubscriberList<T>::Settle() {
  while (!deferred_.empty() && depth_ == 0) {
    // Moved out before any is destroyed: a destructor may dispose or add subscribers, and Tidy may
    // move entries.
    std::vector<InlineCallable> doomed;
    doomed.reserve(deferred_.size());
    for (std::uint32_t position : deferred_) doomed.push_back(std::move(At(position).callable));
    deferred_.clear();
    Tidy();
  }
}

// Drops dead entries from the end, and compacts once they are half of the entries. Runs no user
// code; every dead entry's callable is gone by now.
template <class T>
void SubscriberList<T>::Tidy() {
  while (size_ > 0 && !At(size_ - 1).Live()) {
    --size_;
    --dead_;
  }
  constexpr std::size_t kMinCompaction = 8;
  if (dead_ >= kMinCompaction && dead_ * 2 >= size_) Compact();
}

// Entries keep their order; each live one moves down by the dead ones before it, and runs are
// marked afresh between the new neighbours.
template <class T>
void SubscriberList<T>::Compact() {
  std::size_t kept = 0;
  for (std::size_t p = 0; p < size_; ++p) {
    Entry& e = At(p);
    if (!e.Live()) continue;
    if (p != kept) {
      Entry& to = At(kept);
      to.callable = std::move(e.callable);
      to.deliver = std::exchange(e.deliver, &DeliverNothing);
      KindAt(kept) = KindAt(p);
      SlotAt(kept) = SlotAt(p);
    }
    slots_[SlotAt(kept)].position = static_cast<std::uint32_t>(kept);
    ++kept;
  }
  for (std::size_t p = 0; p < kept; ++p) {
    const Kind* kind = KindAt(p);
    At(p).deliver = p + 1 < kept && KindAt(p + 1) == kind ? kind->run : kind->single;
  }
  size_ = kept;
  dead_ = 0;
}

}  // namespace rt::detail
