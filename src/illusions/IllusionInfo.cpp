/*
 * Finds the info beside the illusion on show and switches its two reveal lists in opposite
 * directions.
 */
#include "illusions/IllusionInfo.h"

#include "illusions/GameMode.h"
#include "platform/core/SceneObject.h"

IllusionInfo* IllusionInfo::OfShown() {
  const GameMode* game = GameMode::Inst();
  const int i = game ? game->Shown() : -1;
  rt::SceneObject* o = i >= 0 ? game->illusionList[static_cast<std::size_t>(i)].Get() : nullptr;
  return o ? o->GetComponent<IllusionInfo>() : nullptr;
}

void IllusionInfo::Reveal(bool truth) {
  for (const rt::Ref<rt::SceneObject>& o : revealShow)
    if (rt::SceneObject* s = o.Get()) s->SetActive(truth);
  // Runs second, so an object in both lists ends up hidden while the truth is shown.
  for (const rt::Ref<rt::SceneObject>& o : revealHide)
    if (rt::SceneObject* h = o.Get()) h->SetActive(!truth);
}
