#include "demo/Spinner.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"

namespace demo {

void Spinner::OnUpdate() {
  const float factor = config ? config->speedFactor : 1.0f;
  const float step = speed * factor * GetWorld().Time().gameDelta;
  turned_ += step;
  rt::SceneObject* turned = target ? target.Get() : &Owner();
  const glm::vec3 about = axis == Axis::X   ? glm::vec3(1, 0, 0)
                          : axis == Axis::Y ? glm::vec3(0, 1, 0)
                                            : glm::vec3(0, 0, 1);
  rt::Transform& t = turned->GetTransform();
  t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(step), about));
}

}  // namespace demo
