#pragma once
// Next and previous on the play screen: the buttons "play_next" and "play_prev" and the picture's
// swipes (PictureGestures) move to the neighbouring illusion in carousel order, wrapping. The
// carousel is centred on it at once (HRoundChooser::CenterOn), so going back finds it there, and
// GameMode::Restart shows it with the countdown at 30. A neighbour whose card is locked is not
// shown: GameMode::ShowNothing empties the screen and `lockPlate` offers it as its card would, with
// `lockButton` guarding the same item (padlock or price; a tap opens the same reward popup). Once
// unlocked, a tap on the plate (let through as "play_unlock") shows the illusion.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class Image;
class Text;
}  // namespace rt
class HButtonLock;
class PictureGestures;

class PlayNavigation : public rt::Component {
 public:
  static constexpr const char* kNext = "play_next";
  static constexpr const char* kPrevious = "play_prev";
  static constexpr const char* kUnlock = "play_unlock";

  rt::Ref<PictureGestures> gestures;
  rt::Ref<rt::SceneObject> lockPlate;  // shown instead of a locked illusion
  rt::Ref<HButtonLock> lockButton;     // on the plate, named kUnlock
  rt::Ref<rt::Text> lockName;          // the plate's copy of the card's name
  rt::Ref<rt::Image> lockThumb;        // and of its thumbnail

  // Moves by `step` illusions (+1 next, -1 previous), wrapping.
  void Step(int step);
  // Shows illusion `index` (carousel order), or its offer when its card is locked.
  void Go(int index);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  HButtonLock* CardLock(int index) const;  // the lock button on carousel card `index`, or null
  rt::SceneObject* CardPart(int index, const char* name) const;  // a part of carousel card `index`, or null
};
