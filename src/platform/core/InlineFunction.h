#pragma once
// Move-only callables for hot paths (tween getters and setters, subscriber callbacks).
//
// InlineCallable owns one callable of any type without saying how it is called: a small, trivially
// copyable callable (a lambda capturing a pointer or two, a member pointer) lives inline, anything
// else on the heap, and both forms relocate by copying bytes, so a container of them moves without
// running user code. Its owner remembers the type and calls it through Target<D>() (a subscriber
// list keeps a delivery loop per callable type beside it).
//
// InlineFunction is an InlineCallable with a call signature: calling it is one indirect call; an
// empty std::function or a null pointer makes an empty one.
//
//   auto add = [&sum](int v) { sum += v; };
//   InlineFunction<void(const int&)> f = add;  // inline, nothing allocated
//   f(1);                                      // one indirect call
//
// Main thread only, like everything it serves.

#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace rt {

class InlineCallable {
 public:
  InlineCallable() = default;
  InlineCallable(InlineCallable&& other) noexcept { Take(other); }
  InlineCallable& operator=(InlineCallable&& other) noexcept {
    if (this != &other) {
      Reset();
      Take(other);
    }
    return *this;
  }
  ~InlineCallable() { Reset(); }

  // Destroys the callable held (if any) and stores `f`. Returns false, holding nothing, when `f` is
  // empty: a null pointer, or a function wrapper (std::function, InlineFunction) holding nothing.
  template <class F>
  bool Build(F&& f) {
    using D = std::decay_t<F>;
    Reset();
    if constexpr (std::is_constructible_v<bool, const D&>)
      if (!static_cast<bool>(f)) return false;
    if constexpr (kStoresInline<D>) {
      ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
    } else {
      ::new (static_cast<void*>(storage_)) D*(new D(std::forward<F>(f)));
      destroy_ = [](void* s) { delete *std::launder(static_cast<D**>(s)); };
    }
    return true;
  }

  // The callable, which must have been built from a D (like std::function::target, but unchecked).
  template <class D>
  D& Target() {
    if constexpr (kStoresInline<D>)
      return *std::launder(reinterpret_cast<D*>(storage_));
    else
      return **std::launder(reinterpret_cast<D**>(storage_));
  }

  bool IsInline() const { return destroy_ == nullptr; }  // destroying it runs no code
  // Destroys the callable.
  void Reset() {
    if (auto destroy = std::exchange(destroy_, nullptr)) destroy(storage_);
  }

 private:
  static constexpr std::size_t kInlineSize = 16;
  template <class D>
  static constexpr bool kStoresInline = sizeof(D) <= kInlineSize &&
                                        alignof(D) <= alignof(void*) && std::is_trivially_copyable_v<D>;

  void Take(InlineCallable& other) {  // both forms are relocatable by copying the bytes
    std::memcpy(storage_, other.storage_, sizeof(storage_));
    destroy_ = std::exchange(other.destroy_, nullptr);
  }

  alignas(void*) unsigned char storage_[kInlineSize] = {};
  void (*destroy_)(void*) = nullptr;  // set for the heap form only
};

template <class Signature>
class InlineFunction;

template <class R, class... Args>
class InlineFunction<R(Args...)> {
 public:
  InlineFunction() = default;
  // clang-format off
  template <class F>
    requires std::invocable<F&, Args...> && (!std::same_as<std::decay_t<F>, InlineFunction>)
  InlineFunction(F&& f) {  // implicit, like std::function
    // clang-format on
    Build(std::forward<F>(f));
  }
  // Replaces the callable, building the new one in place.
  // clang-format off
  template <class F>
    requires std::invocable<F&, Args...> && (!std::same_as<std::decay_t<F>, InlineFunction>)
  InlineFunction& operator=(F&& f) {
    // clang-format on
    Build(std::forward<F>(f));
    return *this;
  }
  InlineFunction(InlineFunction&& other) noexcept
      : invoke_(std::exchange(other.invoke_, nullptr)), callable_(std::move(other.callable_)) {}
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      invoke_ = std::exchange(other.invoke_, nullptr);
      callable_ = std::move(other.callable_);
    }
    return *this;
  }

  explicit operator bool() const { return invoke_ != nullptr; }
  bool IsInline() const { return callable_.IsInline(); }
  R operator()(Args... args) {
    return invoke_(callable_, std::forward<Args>(args)...);
  }  // only when non-empty

  // Destroys the callable.
  void Reset() {
    invoke_ = nullptr;
    callable_.Reset();
  }

 private:
  template <class F>
  void Build(F&& f) {
    using D = std::decay_t<F>;
    invoke_ = nullptr;
    if (callable_.Build(std::forward<F>(f)))
      invoke_ = [](InlineCallable& c, Args... args) -> R { return std::invoke(c.Target<D>(), args...); };
  }

  R (*invoke_)(InlineCallable&, Args...) = nullptr;
  InlineCallable callable_;
};

}  // namespace rt
