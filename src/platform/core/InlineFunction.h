#pragma once
// A move-only callable for hot paths (tween getters and setters, subscriber callbacks): a small, trivially
// copyable callable (a lambda capturing a pointer or two, a member pointer) lives inline, anything
// else on the heap, and both forms relocate by copying bytes, so a container of them moves without
// running user code. Calling it is one indirect call; an empty std::function or a null pointer
// makes an empty one.
//
//   InlineFunction<void(const int&)> f = [&sum](int v) { sum += v; };  // inline, nothing allocated
//   f.Disarm();  // f reads as empty from now on, yet keeps its callable until Reset or destruction
//
// Main thread only, like everything it serves.

#include <concepts>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace rt {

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
    Reset();
    Build(std::forward<F>(f));
    return *this;
  }
  InlineFunction(InlineFunction&& other) noexcept { Take(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      Take(other);
    }
    return *this;
  }
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return invoke_ != nullptr; }
  bool IsInline() const { return destroy_ == nullptr; }  // destroying it runs no code
  R operator()(Args... args) {
    return invoke_(storage_, std::forward<Args>(args)...);
  }  // only when non-empty

  // Stops calls (it reads as empty) but keeps the callable, for one that may be running right now.
  void Disarm() { invoke_ = nullptr; }
  // Destroys the callable.
  void Reset() {
    if (destroy_) destroy_(storage_);
    invoke_ = nullptr;
    destroy_ = nullptr;
  }

 private:
  template <class F>
  void Build(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsStdFunction<D>::value)
      if (f == nullptr) return;
    if constexpr (sizeof(D) <= sizeof(storage_) && alignof(D) <= alignof(void*) &&
                  std::is_trivially_copyable_v<D>) {
      ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
      invoke_ = [](void* s, Args... args) -> R {
        return std::invoke(*std::launder(static_cast<D*>(s)), args...);
      };
    } else {
      ::new (static_cast<void*>(storage_)) D*(new D(std::forward<F>(f)));
      invoke_ = [](void* s, Args... args) -> R { return std::invoke(**static_cast<D**>(s), args...); };
      destroy_ = [](void* s) { delete *static_cast<D**>(s); };
    }
  }

  template <class>
  struct IsStdFunction : std::false_type {};
  template <class S>
  struct IsStdFunction<std::function<S>> : std::true_type {};

  void Take(InlineFunction& other) {  // both forms are relocatable by copying the bytes
    std::memcpy(storage_, other.storage_, sizeof(storage_));
    invoke_ = std::exchange(other.invoke_, nullptr);
    destroy_ = std::exchange(other.destroy_, nullptr);
  }

  R (*invoke_)(void*, Args...) = nullptr;
  alignas(void*) unsigned char storage_[16] = {};
  void (*destroy_)(void*) = nullptr;  // set for the heap form only
};

}  // namespace rt
