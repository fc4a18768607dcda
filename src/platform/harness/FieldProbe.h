#pragma once
// What `expect field OBJ Component.field VALUE` reads and how it compares: a component's authored
// field (as the type registry describes it) or the transform's local pose, read back in the scene
// file's JSON form, against the script's text.
//
// Transform fields: localPosition and localScale ([x, y, z]) and localRotation (the z angle in
// degrees, in (-180, 180]). Comparison: numbers within 1e-4 (element by element in arrays and records), a
// bool against true/false or 1/0, a string exactly, a colour ([r, g, b, a]) also against "#RRGGBB" or
// "#RRGGBBAA", an unset reference or asset against null.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace rt {

class SceneObject;

namespace FieldProbe {

// "" when `component` is the transform or a registered component type with that field; otherwise
// what is wrong, naming the known fields.
std::string CheckPath(const std::string& component, const std::string& field);

// The field's value on the first component of that type on `object`; none with `error` set.
std::optional<nlohmann::json> Read(SceneObject& object, const std::string& component,
                                   const std::string& field, std::string& error);

bool Matches(const nlohmann::json& actual, const std::string& expected);

}  // namespace FieldProbe
}  // namespace rt
