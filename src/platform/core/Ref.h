#pragma once
// Object identity and weak handles.
//
// Every scene object and component is an `Object`. Nothing but the ownership tree holds an Object by
// pointer past the current call: everything else keeps a `Ref<T>`, which reads as empty once its
// target has been destroyed ("missing or destroyed"). Handles are main-thread only.

#include <cassert>
#include <cstdint>
#include <type_traits>

namespace rt {

class Object;

namespace detail {
// Shared between an object and its handles; outlives the object while handles remain.
struct Anchor {
  Object* target;
  uint32_t refs;  // handles, plus one while the object lives
};
// Not inlined: the compiler's use-after-free check would otherwise follow one handle's release into
// the next handle's, not knowing that the count keeps the anchor alive until the last one.
[[gnu::noinline]] inline void FreeAnchor(Anchor* anchor) { delete anchor; }
}  // namespace detail

class Object {
 public:
  Object() : anchor_(new detail::Anchor{this, 1}) {}
  virtual ~Object() {
    anchor_->target = nullptr;
    if (--anchor_->refs == 0) detail::FreeAnchor(anchor_);
  }
  Object(const Object&) = delete;  // identity is not copyable; copies are built by Instantiate
  Object& operator=(const Object&) = delete;

  detail::Anchor* Anchor() const { return anchor_; }

 private:
  detail::Anchor* anchor_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : anchor_(target ? AnchorOf(target) : nullptr) { Retain(); }
  Ref(T& target) : anchor_(AnchorOf(&target)) { Retain(); }
  Ref(const Ref& other) : anchor_(other.anchor_) { Retain(); }
  Ref(Ref&& other) noexcept : anchor_(other.anchor_) { other.anchor_ = nullptr; }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}
  ~Ref() { Release(); }

  Ref& operator=(Ref other) noexcept {
    std::swap(anchor_, other.anchor_);
    return *this;
  }

  // The target, or nullptr once it has been destroyed (or if the handle was never set).
  T* Get() const { return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* t = Get();
    assert(t && "Ref: target missing or destroyed; check the handle before use");
    return t;
  }
  T& operator*() const { return *operator->(); }

  // True when both name the same object (or both are empty/destroyed).
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  static detail::Anchor* AnchorOf(T* target) { return static_cast<const Object*>(target)->Anchor(); }
  void Retain() {
    if (anchor_) ++anchor_->refs;
  }
  void Release() {
    if (anchor_ && --anchor_->refs == 0) detail::FreeAnchor(anchor_);
    anchor_ = nullptr;
  }

  detail::Anchor* anchor_ = nullptr;
};

}  // namespace rt
