#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace rt {

std::vector<std::unique_ptr<SceneObject>>& Transform::Siblings() const {
  return owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
}

Transform* Transform::Parent() const {
  return owner_->Parent() ? &owner_->Parent()->GetTransform() : nullptr;
}
int Transform::ChildCount() const { return static_cast<int>(owner_->Children().size()); }
Transform& Transform::Child(int index) const { return owner_->Children().at(index)->GetTransform(); }

int Transform::SiblingIndex() const {
  auto& siblings = Siblings();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == owner_) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  const int from = SiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from < 0 || from == to) return;
  auto moving = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(moving));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, KeepWorld keep) {
  if (parent == Parent()) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("SetParent: \"{}\" cannot become a child of its own descendant \"{}\"", owner_->Name(),
               parent->Owner().Name());
    return;
  }
  const glm::mat4 world = LocalToWorld();
  auto& from = Siblings();
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == owner_; });
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);

  Scene& scene = parent ? parent->Owner().GetScene() : owner_->GetScene();
  owner_->parent_ = parent ? &parent->Owner() : nullptr;
  SceneObject::HierarchyChanged();
  (parent ? parent->Owner().children_ : scene.roots_).push_back(std::move(self));
  if (&scene != &owner_->GetScene()) owner_->SetSceneRecursive(scene);

  if (keep == KeepWorld::Yes) {
    const glm::mat4 local = parent ? glm::inverse(parent->LocalToWorld()) * world : world;
    localPosition_ = glm::vec3(local[3]);
    glm::vec3 s{glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])),
                glm::length(glm::vec3(local[2]))};
    localScale_ = s;
    const glm::mat3 r{glm::vec3(local[0]) / s.x, glm::vec3(local[1]) / s.y, glm::vec3(local[2]) / s.z};
    localRotation_ = glm::normalize(glm::quat_cast(r));
  }
  owner_->GetWorld().Refresh(*owner_);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (auto& c : at->owner_->Children())
      if (c->Name() == name) {
        next = &c->GetTransform();
        break;
      }
    at = next;
  }
  return const_cast<Transform*>(at);
}

glm::quat Transform::EulerToQuat(glm::vec3 d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;  // Z first, then X, then Y
}

glm::vec3 Transform::QuatToEuler(glm::quat q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m = Ry * Rx * Rz; m[col][row]
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold Z into Y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    deg[i] = std::fmod(deg[i], 360.0f);
    if (deg[i] < 0) deg[i] += 360.0f;
    if (deg[i] >= 359.9999f) deg[i] = 0;
  }
  return deg;
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { localRotation_ = EulerToQuat(degrees); }

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::mat4_cast(localRotation_);
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = glm::vec4(localPosition_, 1);
  return m;
}

glm::mat4 Transform::LocalToWorld() const {
  const Transform* p = Parent();
  return p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
  const Transform* p = Parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 world) {
  const Transform* p = Parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
  const Transform* p = Parent();
  return p ? p->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(glm::quat world) {
  const Transform* p = Parent();
  localRotation_ = glm::normalize(p ? glm::inverse(p->Rotation()) * world : world);
}

glm::vec3 Transform::LossyScale() const {
  const Transform* p = Parent();
  return p ? p->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1));
}

}  // namespace rt
