#pragma once
// The loading overlay: a progress bar that fills linearly over a given time, then either hides the
// overlay (no scene name: the start screen's use) or switches to a scene loaded in the background.
//
//   LoadScreen::Inst()->Load("", 2.5f);  // shows the overlay; the bar is full and it hides at 2.5 s
//
// Everything runs on game time: while the time scale is 0 the bar stands still and the overlay
// stays up; it carries on from there when the scale is restored.
//
// With a scene name, the scene loads from the next frame on with its activation held; every frame
// the routine passes the bar's state on (activation is allowed once the bar is full), so the new
// scene replaces the current one in the first frame in which the bar is full and the load has
// reached 0.9. The overlay is not hidden on that path; the scene change replaces it. A scene the
// world cannot load is reported by the world.
//
// Traps:
//  - The fill's completion (isCanLoad) and the timed hide are two separate events of the same
//    duration; the overlay hides through the delayed call.
//  - A missing loadProgressImage is reported on each Load; the timing works without it.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Ref.h"

namespace rt {
class Image;
}

class LoadScreen : public rt::Component {
 public:
  // The first LoadScreen of a loaded scene (inactive ones included; templates skipped), cached.
  static LoadScreen* Inst();

  rt::Ref<rt::Image> loadProgressImage;    // the bar: its fill amount goes 0 -> 1
  std::string sceneLoadName;               // empty: a timed overlay
  float timeLoading = 0;                   // seconds of game time the fill takes
  bool isCanLoad = false;                  // the bar has filled; gates the switch to the loaded scene
  std::function<void()> endLoadingAction;  // a timed overlay's end; Show sets it to hiding the overlay

  // Stores `scene` and `timeLoad`, activates the overlay's object and shows it.
  void Load(const std::string& scene, float timeLoad);

 private:
  static rt::Ref<LoadScreen> inst;
  static const rt::StaticReset reset_;

  void Show();
  rt::TimedRoutine AsyncLoadScene();
};
