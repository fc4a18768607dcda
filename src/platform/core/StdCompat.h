#pragma once
// The few C++20 library pieces that not every standard library the program is built with has yet
// (the browser build's libc++ lacks them), each with a small fallback. Code uses these names, never
// the std ones directly; the library's feature-test macros pick the std version where it exists.
// The fallbacks are always compiled, so the desktop's tests run them too.
//
//  - Coroutines: `rt::coro` is `std` or `std::experimental` (`coro::coroutine_handle`, ...).
//  - `BitCast<To>(from)`: std::bit_cast.
//  - `ToCharsScientific(first, last, value)`: std::to_chars(first, last, value,
//    std::chars_format::scientific), the shortest form that reads back as the same value.
//  - `FromChars(first, last, value)`: std::from_chars in the general format (floating point; the
//    integral overloads are std's own, which every library has). Accepts what std::from_chars
//    does: an optional '-', digits with an optional point, an optional exponent, "inf",
//    "infinity", "nan"; no leading '+' or blanks. Out of range leaves `value` alone and reports
//    std::errc::result_out_of_range.
//
// The fallbacks format and parse through the C library, which follows LC_NUMERIC; the program never
// changes it from "C".

#include <version>

#if defined(__cpp_lib_coroutine) || __has_include(<coroutine>)
#include <coroutine>
namespace rt::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace rt::coro
#else
#include <experimental/coroutine>
namespace rt::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rt::coro
#endif

#include <charconv>
#include <cstring>
#include <type_traits>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace rt {

namespace StdCompatFallback {

template <class To, class From>
To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

std::to_chars_result ToCharsScientific(char* first, char* last, double value);
std::to_chars_result ToCharsScientific(char* first, char* last, float value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

}  // namespace StdCompatFallback

template <class To, class From>
To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return StdCompatFallback::BitCast<To>(from);
#endif
}

template <class T>
requires std::is_floating_point_v<T> std::to_chars_result ToCharsScientific(char* first, char* last,
                                                                            T value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value, std::chars_format::scientific);
#else
  return StdCompatFallback::ToCharsScientific(first, last, value);
#endif
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  if constexpr (std::is_integral_v<T>) {
    return std::from_chars(first, last, value);
  } else {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return StdCompatFallback::FromChars(first, last, value);
#endif
  }
}

}  // namespace rt
