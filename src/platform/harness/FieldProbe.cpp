/*
 * Reads one field of a scene object as JSON and compares it with text from a script. A component
 * and field are first checked against the transform's three fixed fields or the type registry; the
 * value is then fetched through the registry's writer for that field. The comparison parses the
 * script's text and walks both values together. Nothing is kept between calls, and a failed read
 * comes back empty with the reason in `error`.
 */
#include "platform/harness/FieldProbe.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace rt::FieldProbe {

namespace {

// An absolute difference, not a relative one: 0.3333 matches 1/3, which is off by about 0.00003,
// while 0.333 does not.
constexpr double kTolerance = 1e-4;
constexpr const char* kTransformFields = "localPosition, localScale, localRotation";

// Each name accepted here needs its own branch in Read. One without would end in CheckPath there,
// which finds nothing wrong, and the read would fail with an empty error.
bool IsTransformField(const std::string& field) {
  return field == "localPosition" || field == "localScale" || field == "localRotation";
}

// The script's text as a value: JSON where it reads as such (numbers, true, [1, 2]...), else a string.
nlohmann::json Parse(const std::string& text) {
  // The `false` turns exceptions off, so text that is not JSON gives a discarded value instead of
  // a throw.
  nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
  return v.is_discarded() ? nlohmann::json(text) : v;
}

std::optional<nlohmann::json> HexColour(const std::string& s) {
  // The two sizes allowed leave whole pairs after the '#', so reading two characters per step
  // stays inside the string. "#FF8000" gives [1, 0.50196, 0, 1], the alpha being filled in as
  // opaque.
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  nlohmann::json out = nlohmann::json::array();
  for (std::size_t i = 1; i < s.size(); i += 2) {
    unsigned byte = 0;
    for (std::size_t k = i; k < i + 2; ++k) {
      const char c = s[k];
      const int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
      if (d < 0) return std::nullopt;
      byte = byte * 16 + static_cast<unsigned>(d);
    }
    out.push_back(byte / 255.0);
  }
  if (out.size() == 3) out.push_back(1.0);
  return out;
}

bool Same(const nlohmann::json& actual, const nlohmann::json& expected) {
  if (actual.is_number() && expected.is_number())
    return std::abs(actual.get<double>() - expected.get<double>()) <= kTolerance;
  // Only an integer 0 or 1 stands for a bool: true matches 1, but neither 2 nor 1.0.
  if (actual.is_boolean()) {
    if (expected.is_boolean()) return actual == expected;
    return expected.is_number_integer() && (expected == 0 || expected == 1) &&
           actual.get<bool>() == (expected == 1);
  }
  if (actual.is_array() && expected.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!Same(actual[i], expected[i])) return false;
    return true;
  }
  if (actual.is_object() && expected.is_object()) {
    if (actual.size() != expected.size()) return false;
    // With equal sizes, finding each actual key in `expected` proves the key sets equal. The
    // contains test must come first, as a const lookup of an absent key is undefined.
    for (auto it = actual.begin(); it != actual.end(); ++it)
      if (!expected.contains(it.key()) || !Same(it.value(), expected[it.key()])) return false;
    return true;
  }
  return actual == expected;
}

}  // namespace

std::string CheckPath(const std::string& component, const std::string& field) {
  if (component == "Transform") {
    if (IsTransformField(field)) return {};
    return fmt::format("Transform has no field \"{}\" ({})", field, kTransformFields);
  }
  const TypeDescription* type = TypeRegistry::Instance().FindByName(TypeKind::Component, component);
  if (!type) return fmt::format("unknown component type \"{}\"", component);
  if (!type->FindField(field))
    return fmt::format("{} has no field \"{}\" ({})", component, field, type->FieldNames());
  return {};
}

std::optional<nlohmann::json> Read(SceneObject& object, const std::string& component,
                                   const std::string& field, std::string& error) {
  if (component == "Transform") {
    const Transform& t = object.GetTransform();
    if (field == "localPosition") return WriteField(t.LocalPosition());
    if (field == "localScale") return WriteField(t.LocalScale());
    if (field == "localRotation") {
      const float z = t.LocalEulerAngles().z;  // [0, 360)
      // Brings the angle to (-180, 180]: 270 becomes -90, and 180 stays.
      return z > 180 ? z - 360 : z;
    }
    error = CheckPath(component, field);
    return std::nullopt;
  }
  if (std::string problem = CheckPath(component, field); !problem.empty()) {
    error = problem;
    return std::nullopt;
  }
  // CheckPath has just found both the type and the field, so neither pointer is tested again
  // below.
  const TypeDescription* type = TypeRegistry::Instance().FindByName(TypeKind::Component, component);
  for (const auto& c : object.Components())
    if (type->isInstance(*c)) return type->FindField(field)->write(type->fieldsOf(*c));
  error = fmt::format("\"{}\" has no {}", object.Name(), component);
  return std::nullopt;
}

bool Matches(const nlohmann::json& actual, const std::string& expected) {
  // Compared before any parsing: a string field holding 12 would otherwise meet the number 12 and
  // fail.
  if (actual.is_string()) return actual.get_ref<const std::string&>() == expected;
  if (actual.is_null()) return expected == "null";
  if (actual.is_array() && actual.size() == 4)
    if (auto colour = HexColour(expected)) return Same(actual, *colour);
  return Same(actual, Parse(expected));
}

}  // namespace rt::FieldProbe
