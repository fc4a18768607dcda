#include "platform/core/StdCompat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace rt::StdCompatFallback {

namespace {

template <class T>
T ReadBack(const char* text) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// The shortest %e form that reads back as `value`: at most max_digits10 digits always do.
template <class T>
std::to_chars_result Scientific(char* first, char* last, T value) {
  char buf[64];
  int length = 0;
  for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
    length = std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
    if (!std::isfinite(value) || ReadBack<T>(buf) == value) break;
  }
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buf, static_cast<std::size_t>(length));
  return {first + length, std::errc()};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `word` (lower case) at p, in any case.
bool StartsWithWord(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p)
    if (p == last || (*p | 0x20) != *word) return false;
  return true;
}

// The end of the longest prefix of [first, last) in std::from_chars's general format, or `first`.
const char* MatchNumber(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (StartsWithWord(p, last, "infinity")) return p + 8;
  if (StartsWithWord(p, last, "inf")) return p + 3;
  if (StartsWithWord(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {  // nan(n-char-sequence)
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    return p;
  }
  bool digits = false;
  while (p != last && IsDigit(*p)) ++p, digits = true;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && IsDigit(*p)) ++p, digits = true;
  }
  if (!digits) return first;
  if (p != last && (*p == 'e' || *p == 'E')) {  // an exponent only when it has digits
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
  const char* end = MatchNumber(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  const std::string text(first, end);  // the C library needs a terminated string
  errno = 0;
  const T parsed = ReadBack<T>(text.c_str());
  if (errno == ERANGE) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

}  // namespace

std::to_chars_result ToCharsScientific(char* first, char* last, double value) {
  return Scientific(first, last, value);
}
std::to_chars_result ToCharsScientific(char* first, char* last, float value) {
  return Scientific(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}

}  // namespace rt::StdCompatFallback
