/*
 * Reads JSON values into the basic field types: booleans, numbers, strings, float arrays and
 * colours. Each reader checks the JSON type first, then the range, and writes the field last, so a
 * rejected scalar or colour leaves its field untouched. Float arrays and array colours pass their
 * elements through the float reader with an indexed reader, so an error points at the element.
 */
#include "platform/scene/FieldCodec.h"

#include <fmt/format.h>

#include <cfloat>
#include <climits>
#include <cmath>

namespace rt {

void FieldCodec<bool>::Read(const nlohmann::json& value, bool& field, const FieldReader& reader) {
  if (!value.is_boolean()) reader.Expected("true or false", value);
  field = value.get<bool>();
}

void FieldCodec<int>::Read(const nlohmann::json& value, int& field, const FieldReader& reader) {
  if (!value.is_number()) reader.Expected("an integer", value);
  // Integral floats (3.0, as some writers emit them) are accepted; 3.5 is not.
  const double d = value.get<double>();
  if (value.is_number_float() && std::trunc(d) != d)
    reader.Fail(fmt::format("expected an integer, got {}", value.dump()));
  // Unsigned values are compared as integers, the rest as doubles, which hold both int limits
  // exactly. So 3000000000 fails against 2147483647 in the first branch, while -5 passes in the
  // second.
  if (value.is_number_unsigned() ? value.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)
                                 : (d < INT_MIN || d > INT_MAX))
    reader.Fail(fmt::format("{} is out of range for an integer", value.dump()));
  field = value.is_number_float() ? static_cast<int>(d) : static_cast<int>(value.get<long long>());
}

void FieldCodec<float>::Read(const nlohmann::json& value, float& field, const FieldReader& reader) {
  if (!value.is_number()) reader.Expected("a number", value);
  const double d = value.get<double>();
  // Written as a negated comparison so that NaN, which compares false with everything, fails too.
  // A value such as 1e39 is rejected before the narrowing cast.
  if (!(std::abs(d) <= FLT_MAX)) reader.Fail(fmt::format("{} is out of range for a float", value.dump()));
  field = static_cast<float>(d);
}

void FieldCodec<double>::Read(const nlohmann::json& value, double& field, const FieldReader& reader) {
  if (!value.is_number()) reader.Expected("a number", value);
  field = value.get<double>();
}

void FieldCodec<std::string>::Read(const nlohmann::json& value, std::string& field,
                                   const FieldReader& reader) {
  if (!value.is_string()) reader.Expected("a string", value);
  field = value.get<std::string>();
}

void detail::ReadFloats(const nlohmann::json& value, float* out, int n, const FieldReader& reader) {
  const std::string what = fmt::format("an array of {} numbers", n);
  if (!value.is_array()) reader.Expected(what, value);
  // `out` has room for exactly `n` floats, so the count must match before the loop writes.
  if (static_cast<int>(value.size()) != n)
    reader.Fail(
        fmt::format("expected {}, got {} element{}", what, value.size(), value.size() == 1 ? "" : "s"));
  for (int i = 0; i < n; ++i)
    FieldCodec<float>::Read(value[i], out[i], reader.At(static_cast<std::size_t>(i)));
}

namespace {
// Returns 0 to 15, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldCodec<Color>::Read(const nlohmann::json& value, Color& field, const FieldReader& reader) {
  constexpr std::string_view what = "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1)";
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    // Alpha starts at 1, so a six-digit colour is opaque.
    float c[4] = {0, 0, 0, 1};
    // Length 7 or 9 leaves an even number of digits after '#', which keeps s[i + 1] in range
    // below.
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    for (std::size_t i = 1; ok && i < s.size(); i += 2) {
      const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      ok = hi >= 0 && lo >= 0;
      // Index i steps 1, 3, 5, 7 and maps to channels 0 to 3. "#FF8000" gives 255/255 = 1, 128/255
      // (about 0.502) and 0. A bad digit stores a meaningless number, but the loop stops and the
      // load fails before `field` is written.
      c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!ok) reader.Fail(fmt::format("expected {}, got \"{}\"", what, s));
    field = {c[0], c[1], c[2], c[3]};
    return;
  }
  if (!value.is_array() || value.size() < 3 || value.size() > 4) reader.Expected(what, value);
  float c[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < value.size(); ++i) {
    FieldCodec<float>::Read(value[i], c[i], reader.At(i));
    // Tested after conversion to float, so 1.00000001 rounds to 1 and passes.
    if (c[i] < 0 || c[i] > 1)
      reader.At(i).Fail(fmt::format("colour components are 0..1, got {}", value[i].dump()));
  }
  field = {c[0], c[1], c[2], c[3]};
}

}  // namespace rt
