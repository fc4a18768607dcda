#pragma once
// What the play screen's controls know of one illusion, on the illusion's own object beside its
// drivers (written by the collection's generator):
//  - `whyText`, `mechanismText`: the two levels of "why it works", hidden Texts of the illusion
//    (translated like every scene text) that the why panel shows;
//  - `texts`: its name, hint and their backs, which "hide the controls" hides with the controls;
//  - `aftereffect`: the picture leaves a motion aftereffect worth stopping for and measuring;
//  - `revealShow` / `revealHide`: what holding "reveal" shows and hides (the truth behind the
//    illusion: circles over the Fraser spiral, the café wall without its mortar...); empty: the
//    illusion has nothing to reveal and the control is not offered.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class Text;
}  // namespace rt

class IllusionInfo : public rt::Component {
 public:
  rt::Ref<rt::Text> whyText;
  rt::Ref<rt::Text> mechanismText;
  std::vector<rt::Ref<rt::SceneObject>> texts;
  bool aftereffect = false;
  std::vector<rt::Ref<rt::SceneObject>> revealShow;
  std::vector<rt::Ref<rt::SceneObject>> revealHide;

  // The info of the illusion the play screen shows now, or null (none shown, or it has none).
  static IllusionInfo* OfShown();

  bool HasReveal() const { return !revealShow.empty() || !revealHide.empty(); }
  // Shows the truth (true) or the illusion again (false).
  void Reveal(bool truth);
};
