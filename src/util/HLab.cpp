#include "util/HLab.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/format/NumberFormat.h"

namespace {

// Bytes of the UTF-8 sequence that starts with `lead`; a stray byte counts as a character of its own.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

rt::SceneObject* HLab::FindChildObj(rt::Transform& trans, std::string_view name) {
  rt::SceneObject& self = trans.Owner();
  if (self.Name() == name) return &self;
  for (int i = 0; i < trans.ChildCount(); ++i)
    if (rt::SceneObject* found = FindChildObj(trans.Child(i), name)) return found;
  return nullptr;
}

std::vector<std::string> HLab::ParseString(std::string_view sourceText, std::string_view separator) {
  std::vector<std::string> result;
  if (sourceText.empty()) {
    rt::Log::Error("Источник, пустая строка");
    return result;
  }
  std::string token;
  // Characters are whole UTF-8 sequences, so a one-character separator such as "ж" matches; a
  // separator of several characters never does.
  for (std::size_t i = 0; i < sourceText.size();) {
    const std::string_view ch = sourceText.substr(i, Utf8Length(static_cast<unsigned char>(sourceText[i])));
    i += ch.size();
    if (ch == separator) {
      result.push_back(std::move(token));
      token.clear();
    } else if (!token.empty() || ch != " ") {
      token += ch;
      if (i == sourceText.size()) result.push_back(token);
    }
  }
  return result;
}

void HLab::DestroyAllChild(rt::Transform& trans, const rt::Ref<rt::SceneObject>& exceptObj) {
  std::vector<rt::SceneObject*> doomed;
  for (int i = 0; i < trans.ChildCount(); ++i) {
    rt::SceneObject& child = trans.Child(i).Owner();
    if (exceptObj && exceptObj.Get() == &child) continue;
    doomed.push_back(&child);
  }
  for (rt::SceneObject* o : doomed) o->Destroy();
}

std::string HLab::TimeString(float time, int kol) {
  const float minutes = std::floor(time / 60.0f);
  // Truncated toward zero, then the remainder with the sign of the dividend. Done in floating point:
  // converting a time beyond the int range (or NaN) to int would be undefined; in range it is exact.
  const float seconds = std::fmod(std::trunc(time), 60.0f);
  switch (kol) {
    case 0:
      return rt::FormatNumber(time, "0");
    case 1:
      return rt::FormatNumber(minutes, "00") + ":" + rt::FormatNumber(seconds, "00");
    case 2:
      return rt::FormatNumber(minutes, "00") + ":" + rt::FormatNumber(seconds, "00") + ":" +
             rt::FormatNumber(std::fmod(time, 1.0f) * 100.0f, "00");
    default:
      return rt::FormatNumber(time, "G");
  }
}

rt::SceneObject& HLab::SpawnObj(const rt::SceneObject& obj, rt::Transform& parent, glm::vec3 pos,
                                glm::vec3 scale, bool isLocal) {
  rt::SceneObject& copy = rt::World::Current().Instantiate(obj, &parent);
  rt::Transform& t = copy.GetTransform();
  t.SetLocalScale(scale);
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  if (isLocal)
    t.SetLocalPosition(pos);
  else
    t.SetPosition(pos);
  return copy;
}

rt::SceneObject& HLab::SpawnObj(const rt::SceneObject& obj, rt::Transform& parent) {
  rt::SceneObject& copy = rt::World::Current().Instantiate(obj, &parent);
  rt::Transform& t = copy.GetTransform();
  t.SetLocalScale({1, 1, 1});
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  return copy;
}

std::string HLab::StringFloat(std::string_view source) {
  // The same as removing every match of "[^0-9.]" and taking the first match of "[0-9]*\.?[0-9]*",
  // which starts at the first character once only digits and points are left.
  std::string result;
  bool point = false;
  for (char ch : source) {
    const bool digit = ch >= '0' && ch <= '9';
    if (!digit && ch != '.') continue;
    if (ch == '.') {
      if (point) break;
      point = true;
    }
    result += ch;
  }
  return result;
}

float HLab::AngleForTwoPoint(glm::vec2 a, glm::vec2 b, float dopAngle) {
  return std::atan2(a.y - b.y, a.x - b.x) * 57.29578f + dopAngle;
}

bool HLab::Rbool(float v) { return v >= rt::Random::Value(); }

int HLab::FirstSubling(const std::vector<rt::Transform*>& list) {
  int best = -1, bestSibling = 0;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    const int sibling = list[i]->SiblingIndex();
    if (best < 0 || sibling < bestSibling) {
      best = i;
      bestSibling = sibling;
    }
  }
  return best;
}

float HLab::GetRandValueInRange(glm::vec2 range) { return rt::Random::Range(range.x, range.y); }

rt::Transform* HLab::NearestTransformToPoint(const std::vector<rt::Transform*>& list, glm::vec3 point,
                                             float maxDist, bool isIgnorZ) {
  rt::Transform* result = nullptr;
  float limit = maxDist;
  if (isIgnorZ) point.z = 0;
  for (rt::Transform* t : list) {
    glm::vec3 p = t->Position();
    if (isIgnorZ) p.z = 0;
    const float d = glm::distance(p, point);
    if (d <= limit) {
      result = t;
      limit = d;
    }
  }
  return result;
}
