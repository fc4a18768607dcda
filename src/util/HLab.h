#pragma once
// The in-house toolbox: scene searches and spawning under a transform, string and time helpers,
// random picks from the global generator, and small geometry. Stateless; main thread only.

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"

class HLab {
 public:
  HLab() = default;

  // `trans`'s own object or the first descendant (inactive ones included, depth first, children in
  // sibling order) whose name equals `name` exactly; nullptr when there is none.
  static rt::SceneObject* FindChildObj(rt::Transform& trans, std::string_view name);

  // Splits on a one-character separator (a character is one UTF-8 sequence, so "ж" works), dropping
  // spaces at the start of each token. An empty source logs "Источник, пустая строка" and gives an
  // empty list. A longer separator never matches.
  static std::vector<std::string> ParseString(std::string_view sourceText, std::string_view separator);

  // Destroys (at the end of the frame) every direct child of `trans` except `exceptObj`.
  static void DestroyAllChild(rt::Transform& trans, const rt::Ref<rt::SceneObject>& exceptObj = {});

  // Swaps each element i with one drawn from the whole list (not only from i onwards).
  template <class List>
  static void MixList(List& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
      const int j = rt::Random::Range(0, count);
      using std::swap;
      swap(list[i], list[j]);
    }
  }

  // kol 0: "0"; 1: "mm:ss"; 2: "mm:ss:hh" (hundredths); other: the general number form.
  static std::string TimeString(float time, int kol);

  // A copy of the template `obj` under `parent` with the given scale, identity rotation and the
  // position `pos` (local when `isLocal`, else world).
  static rt::SceneObject& SpawnObj(const rt::SceneObject& obj, rt::Transform& parent, glm::vec3 pos,
                                   glm::vec3 scale, bool isLocal);
  // A copy under `parent` at the local origin, scale 1, no rotation.
  static rt::SceneObject& SpawnObj(const rt::SceneObject& obj, rt::Transform& parent);

  // A random element, or T's empty value for an empty list.
  template <class T>
  static T RandomElement(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(rt::Random::Range(0, static_cast<int>(list.size())))];
  }

  // The leading "digits, at most one point, digits" of `source` once everything but digits and
  // points is removed: "x1.25y" -> "1.25", "a1.2.3" -> "1.2", "abc" -> "".
  static std::string StringFloat(std::string_view source);

  static rt::Color Alpha(rt::Color col, float alpha) { return {col.r, col.g, col.b, alpha}; }

  // Direction of the vector from b to a in degrees, counter-clockwise from +x, plus `dopAngle`.
  static float AngleForTwoPoint(glm::vec2 a, glm::vec2 b, float dopAngle);

  // True with probability `v` (draws r in [0, 1]; true when v >= r).
  static bool Rbool(float v);

  // Position in `list` of the first transform with the smallest sibling index; -1 for an empty list.
  static int FirstSubling(const std::vector<rt::Transform*>& list);

  // A random float between range.x and range.y, both ends possible.
  static float GetRandValueInRange(glm::vec2 range);

  // The transform nearest to `point` within `maxDist` (ties go to the later one); z ignored on
  // request; nullptr when none is close enough.
  static rt::Transform* NearestTransformToPoint(const std::vector<rt::Transform*>& list, glm::vec3 point,
                                                float maxDist, bool isIgnorZ);
};
