#include "illusions/IllusionInfo.h"

#include "platform/core/SceneObject.h"

void IllusionInfo::Reveal(bool truth) {
  for (const rt::Ref<rt::SceneObject>& o : revealShow)
    if (rt::SceneObject* s = o.Get()) s->SetActive(truth);
  for (const rt::Ref<rt::SceneObject>& o : revealHide)
    if (rt::SceneObject* h = o.Get()) h->SetActive(!truth);
}
