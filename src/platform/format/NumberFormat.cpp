#include "platform/format/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/StdCompat.h"

namespace rt {

namespace {

// A finite number as sign, significant digits and the place of the decimal point:
// value = 0.d1 d2 ... dn x 10^point. No leading or trailing zeros; zero has no digits.
struct Decimal {
  bool negative = false;
  char digits[24] = {};  // the shortest round-trip form has at most 17; rounding adds at most one
  int count = 0;
  int point = 0;

  bool IsZero() const { return count == 0; }
  char DigitAt(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }

  void DropTrailingZeros() {
    while (count > 0 && digits[count - 1] == '0') --count;
    if (count == 0) point = 0;
  }

  // Keeps the first `keep` digits, rounding half away from zero on the dropped ones. Since the
  // digits are exact, a first dropped digit of 5 or more means "at least half".
  void RoundToDigits(int keep) {
    if (keep >= count) return;
    if (keep < 0) {
      count = 0;
      point = 0;
      return;
    }
    const bool up = digits[keep] >= '5';
    count = keep;
    if (!up) {
      DropTrailingZeros();
      return;
    }
    int i = count - 1;
    while (i >= 0 && digits[i] == '9') --i;
    if (i < 0) {  // all nines (or nothing kept): the carry makes a new leading 1
      digits[0] = '1';
      count = 1;
      ++point;
    } else {
      ++digits[i];
      count = i + 1;
    }
  }
};

template <class T>
Decimal ToDecimal(T value) {
  // Scientific form of the shortest round trip: "-d.ddde+XX".
  char buf[48];
  auto [end, ec] = ToCharsScientific(buf, buf + sizeof buf, value);
  Decimal d;
  if (ec != std::errc{}) return d;  // cannot happen with this buffer size; reads as zero
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.' && d.count < static_cast<int>(sizeof d.digits) - 1) d.digits[d.count++] = *p;
  int exponent = 0;
  if (p < end) std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
  d.point = exponent + 1;
  if (d.count == 1 && d.digits[0] == '0') d.count = 0;  // "0e+00": the only form with a leading zero
  d.DropTrailingZeros();
  return d;
}

void AppendSign(std::string& out, const Decimal& d) {
  if (d.negative && !d.IsZero()) out.push_back('-');
}

// Digits before the decimal point; nothing for a value below one.
void AppendIntegerDigits(std::string& out, const Decimal& d) {
  for (int i = 0; i < d.point; ++i) out.push_back(d.DigitAt(i));
}

std::string Whole(Decimal d, int minDigits) {
  d.RoundToDigits(d.point);
  std::string out;
  AppendSign(out, d);
  const int digits = d.IsZero() ? 0 : d.point;
  for (int i = digits; i < minDigits; ++i) out.push_back('0');
  if (!d.IsZero()) AppendIntegerDigits(out, d);
  return out;
}

std::string Fixed(Decimal d, int decimals) {
  d.RoundToDigits(d.point + decimals);
  std::string out;
  AppendSign(out, d);
  if (d.point <= 0)
    out.push_back('0');
  else
    AppendIntegerDigits(out, d);
  if (decimals > 0) {
    out.push_back('.');
    for (int j = 0; j < decimals; ++j) out.push_back(d.DigitAt(d.point + j));
  }
  return out;
}

constexpr int kGeneralDigits = 7;

std::string General(Decimal d) {
  d.RoundToDigits(kGeneralDigits);
  if (d.IsZero()) return "0";
  std::string out;
  AppendSign(out, d);
  const int exponent = d.point - 1;  // of the form d1.d2... x 10^exponent
  if (exponent > -5 && exponent < kGeneralDigits) {
    if (d.point <= 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-d.point), '0');
      out.append(d.digits, static_cast<std::size_t>(d.count));
    } else {
      AppendIntegerDigits(out, d);
      if (d.count > d.point) {
        out.push_back('.');
        out.append(d.digits + d.point, static_cast<std::size_t>(d.count - d.point));
      }
    }
    return out;
  }
  out.push_back(d.digits[0]);
  if (d.count > 1) {
    out.push_back('.');
    out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
  }
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) out.push_back('0');
  out += std::to_string(magnitude);
  return out;
}

enum class Kind { General, Whole, Fixed };

struct Parsed {
  Kind kind = Kind::General;
  int count = 0;  // Whole: minimum digits; Fixed: decimals
  bool known = true;
};

constexpr int kMaxDecimals = 15;

Parsed ParseFormat(std::string_view format) {
  if (format.empty() || format == "G") return {Kind::General, 0, true};
  if (format[0] == 'F') {
    if (format.size() == 1) return {Kind::Fixed, 2, true};
    // One or two digits after the F, nothing else (from_chars alone would take "-1").
    const std::string_view count = format.substr(1);
    if (count.size() <= 2 &&
        std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      int decimals = 0;
      std::from_chars(count.data(), count.data() + count.size(), decimals);
      if (decimals <= kMaxDecimals) return {Kind::Fixed, decimals, true};
    }
    return {Kind::General, 0, false};
  }
  // Digit placeholders: '#' first, then '0'.
  std::size_t i = 0;
  while (i < format.size() && format[i] == '#') ++i;
  const std::size_t hashes = i;
  while (i < format.size() && format[i] == '0') ++i;
  if (i == format.size()) return {Kind::Whole, static_cast<int>(format.size() - hashes), true};
  return {Kind::General, 0, false};
}

template <class T>
std::string Format(T value, std::string_view format) {
  const Parsed parsed = ParseFormat(format);
  if (!parsed.known)
    Log::Error(
        "number format \"{}\" is not supported (use \"0\", \"00\", \"###\", \"F\", \"F2\" or \"G\"); "
        "the value is shown in the general format",
        format);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  const Decimal d = ToDecimal(value);
  switch (parsed.kind) {
    case Kind::Whole:
      return Whole(d, parsed.count);
    case Kind::Fixed:
      return Fixed(d, parsed.count);
    case Kind::General:
      break;
  }
  return General(d);
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) { return Format(value, format); }
std::string FormatNumber(float value, std::string_view format) { return Format(value, format); }

}  // namespace rt
