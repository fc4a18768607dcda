#pragma once
// Numbers as the app writes them on screen. One function, a closed set of format strings:
//
//   "0", "00", "000"...  a whole number with at least that many digits ("00": 5 -> "05")
//   "###", "#", "#0"...  leading '#' add nothing: "###" has no leading zeros and writes nothing
//                        at all for zero; "#0" is the same as "0"
//   "F", "F0".."F15"     fixed point; "F" means two decimals (3.14159 -> "3.14")
//   "", "G"              the general form: at most seven significant digits, no trailing zeros,
//                        scientific notation below 1E-05 and from 1E+07 (1/3 -> "0.3333333",
//                        1e-5 -> "1E-05", 1e7 -> "1E+07", 100 -> "100")
//
// Rounding is decimal and goes half away from zero everywhere (2.5 -> "3", -2.5 -> "-3",
// 2.675 -> "2.68"): the value is first taken as the shortest decimal that reads back as the same
// number of its own type, and that decimal is rounded. So a float 2.675f rounds as 2.675 although
// its binary value is slightly below it; call the float overload for float values.
//
// Traps:
// - A result that rounds to zero has no minus sign ("0", "0.00", and "" for "###").
// - The decimal separator is always '.', whatever the user's locale; no digit grouping.
// - NaN and infinities are written "NaN", "Infinity", "-Infinity" in every format.
// - Values beyond 17 significant digits are written with zeros after the shortest digits
//   (1e20 with "0" -> "100000000000000000000").
// - Any other format string logs an error naming it and falls back to the general form.

#include <concepts>
#include <string>
#include <string_view>

namespace rt {

std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);  // rounds the float's own decimal

// Integers go through double: exact up to 2^53.
template <std::integral T>
requires(!std::same_as<T, bool>) std::string FormatNumber(T value, std::string_view format) {
  return FormatNumber(static_cast<double>(value), format);
}

}  // namespace rt
