#pragma once
// The play screen's own controls beside the illusion (next and previous are PlayNavigation's, the
// aftereffect test AftereffectTest's):
//  - speed: "play_slower" and "play_faster" step HPreferences::speedMain by kSpeedStep within the
//    choose screen's bounds (stored at once); `speedLabel` shows it as the choose screen does;
//  - why it works: "play_why" opens `whyPanel` on the first level (the illusion's whyText),
//    "play_why_more" goes on to the mechanism and its source, "play_why_close" (or "play_why"
//    again) closes it;
//  - reveal: held down, `revealControl` shows the illusion's truth (IllusionInfo::Reveal);
//    released, the illusion again; offered only where there is one;
//  - hide: a tap on the picture hides `hideable` and the illusion's texts for an unobstructed view;
//    another brings them back. A tap that ends a stopped aftereffect test does neither.
// Whatever the panel, reveal or hiding did is undone when another illusion is shown or the screen
// goes.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class Text;
}  // namespace rt
class AftereffectTest;
class IllusionInfo;
class PictureGestures;

class PlayControls : public rt::Component {
 public:
  static constexpr const char* kSlower = "play_slower";
  static constexpr const char* kFaster = "play_faster";
  static constexpr const char* kWhy = "play_why";
  static constexpr const char* kWhyMore = "play_why_more";
  static constexpr const char* kWhyClose = "play_why_close";

  rt::Ref<PictureGestures> gestures;
  rt::Ref<AftereffectTest> test;
  std::vector<rt::Ref<rt::SceneObject>> hideable;  // the controls a tap on the picture hides
  rt::Ref<rt::Text> speedLabel;
  rt::Ref<rt::SceneObject> whyPanel;
  rt::Ref<rt::Text> whyBody;
  rt::Ref<rt::SceneObject> whyMore;  // the button to the second level
  rt::Ref<rt::SceneObject> revealControl;
  rt::Ref<rt::SceneObject> illusionControls;  // shown only while an illusion is (not on a locked offer)

  bool Hidden() const { return hidden_; }
  void SetHidden(bool hidden);
  void ChangeSpeed(int steps);
  void OpenWhy(int level);  // 1 or 2; 0 closes
  void HoldReveal(bool held);

 protected:
  void OnActivate() override;
  void OnUpdate() override;
  void OnDeactivate() override;

 private:
  void Tapped();
  void Undo();  // back to the plain view: shown, panel closed, the illusion, not its truth

  bool hidden_ = false;
  std::vector<rt::Ref<rt::SceneObject>> hiddenNow_;  // what SetHidden(true) took away
  rt::Ref<IllusionInfo> revealing_;
  int shown_ = -2;
};
