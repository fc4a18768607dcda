#pragma once
// Position, rotation and scale of a scene object, relative to its parent; the hierarchy links.
// Rotations are quaternions; Euler angles are degrees, applied Z, then X, then Y (a positive angle
// about Z, the axis pointing into the screen, turns counter-clockwise on screen).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace rt {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Owner() const { return *owner_; }

  // Hierarchy. Children are kept in sibling order; later siblings draw above earlier ones.
  Transform* Parent() const;
  int ChildCount() const;
  Transform& Child(int index) const;  // 0 <= index < ChildCount()
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the valid range
  void SetAsLastSibling();
  // Moves this object under `parent` (nullptr: a root of its current scene). With KeepWorld::Yes
  // the world pose is kept, otherwise the local pose. Refuses (with an error) to create a cycle.
  enum class KeepWorld { No, Yes };
  void SetParent(Transform* parent, KeepWorld keep = KeepWorld::No);
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  // Child by path of names separated by '/', e.g. "Panel/Title"; inactive children included.
  Transform* Find(std::string_view path) const;

  // Local pose.
  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p) { localPosition_ = p; }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat q) { localRotation_ = glm::normalize(q); }
  glm::vec3 LocalEulerAngles() const;  // degrees, each in [0, 360)
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s) { localScale_ = s; }

  // World pose.
  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const;
  glm::vec3 Position() const;
  void SetPosition(glm::vec3 world);
  glm::quat Rotation() const;
  void SetRotation(glm::quat world);
  glm::vec3 LossyScale() const;  // approximate world scale (exact without skew)
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;

  static glm::quat EulerToQuat(glm::vec3 degrees);
  static glm::vec3 QuatToEuler(glm::quat q);

 private:
  std::vector<std::unique_ptr<SceneObject>>& Siblings() const;

  SceneObject* owner_;
  glm::vec3 localPosition_{0, 0, 0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1, 1, 1};
};

}  // namespace rt
