#include "platform/tween/Tweens.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rt::Tweens {

TweenManager& Manager() { return World::Current().System<TweenManager>(); }

Tween DelayedCall(TweenDuration delay, std::function<void()> fn) {
  return Manager().DelayedCall(delay, std::move(fn));
}

// Transform tweens target the transform's scene object: the transform lives exactly as long as it.
Tween Move(Transform& t, glm::vec3 end, TweenDuration duration) {
  return Manager().To(
      t.Owner(), [](SceneObject& o) { return o.GetTransform().Position(); },
      [](SceneObject& o, glm::vec3 p) { o.GetTransform().SetPosition(p); }, end, duration);
}

Tween LocalMove(Transform& t, glm::vec3 end, TweenDuration duration) {
  return Manager().To(
      t.Owner(), [](SceneObject& o) { return o.GetTransform().LocalPosition(); },
      [](SceneObject& o, glm::vec3 p) { o.GetTransform().SetLocalPosition(p); }, end, duration);
}

Tween LocalMoveX(Transform& t, float end, TweenDuration duration) {
  return Manager().To(
      t.Owner(), [](SceneObject& o) { return o.GetTransform().LocalPosition().x; },
      [](SceneObject& o, float x) {
        Transform& tr = o.GetTransform();
        glm::vec3 p = tr.LocalPosition();
        p.x = x;
        tr.SetLocalPosition(p);
      },
      end, duration);
}

Tween LocalRotate(Transform& t, glm::vec3 endEuler, TweenDuration duration) {
  detail::TweenParams params;
  params.get = [](Object* o) {
    return glm::vec4(static_cast<SceneObject*>(o)->GetTransform().LocalEulerAngles(), 0);
  };
  params.set = [](Object* o, const glm::vec4& v) {
    static_cast<SceneObject*>(o)->GetTransform().SetLocalEulerAngles(glm::vec3(v));
  };
  params.target = &t.Owner();
  params.end = glm::vec4(endEuler, 0);
  params.shortestAngles = true;
  params.duration = duration;
  return Manager().Add(std::move(params));
}

Tween Scale(Transform& t, glm::vec3 end, TweenDuration duration) {
  return Manager().To(
      t.Owner(), [](SceneObject& o) { return o.GetTransform().LocalScale(); },
      [](SceneObject& o, glm::vec3 s) { o.GetTransform().SetLocalScale(s); }, end, duration);
}

int Kill(std::string_view id) { return Manager().Kill(id); }
int SetRate(std::string_view id, double rate) { return Manager().SetRate(id, rate); }
int KillTarget(const Object& object) { return Manager().KillTarget(object); }
int KillTarget(const Transform& t) { return Manager().KillTarget(t.Owner()); }

}  // namespace rt::Tweens
