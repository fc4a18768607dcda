#pragma once
// The app's navigator and the entry of its own logic. The scene holds one StartScreen.
//
// On creation, in this order: initialises Setting (coins, first-run seeding), wires the click bus and the
// other subscriptions below, sets the global time scale to 1, and (unless isFakeLoading) raises the loading
// overlay for 2.5 s, 0.5 s in test mode.
//
// Screens are UI groups addressed by their index in `screenGroup`: kStart 0, kChoose 1, kPlay 2. A
// screen is shown while its object is active. ChangeScreen switches two of them:
//   mode 0 kInstant     hide goes, show comes, at once
//   mode 1 kCrossFade   show's alpha 0 -> 1 while hide's goes 1 -> 0
//   mode 2 kSlideBoth   show comes in from the side d, hide leaves to the other side
//   mode 3 kSlideOver   d = +1 slides show in over hide; d = -1 uncovers show by sliding hide away
// where d = +1 when show's index is above hide's, else -1, and the slide distance is the current
// width of mainCanvasRect. Every transition lasts 0.3 s of game time; both screens are shown and
// neither is interactable until its end step (a timer tied to this component) deactivates hide,
// puts a slid hide back at the origin and makes both interactable. Showing the start or the choose
// screen also resets its entrance animators ("start", "choose") and plays them 0.3 s later.
//
// Taps on the click bus, by the button's name: "play" start -> choose (mode 2), "back_choose"
// choose -> start (mode 3), "choose" choose -> play (mode 1; plain buttons only: a lock button
// named "choose" goes through HButtonLock::onClickLockButton, which also sets Setting::choose to
// its id, and so only once its item is open), "more" the publisher's store page,
// "policy" the privacy policy, "info" a new copy of infoTemplate under mainCanvasRect named "Info",
// "info_close" destroys the first "Info" found there. The handlers look neither at the current
// screen nor at the interactable flags.
//
// Back key, every frame in which it went down, checked in this order on the state of that moment:
//   1. start screen active: quit (the other checks still run);
//   2. else choose screen active and interactable: tap sound, choose -> start (mode 3);
//   3. then, choose screen inactive and play screen active and interactable: tap sound,
//      play -> choose (mode 1).
// So Back does nothing during a choose/play transition and quits whenever the start screen is up.
// A Back press that the reward popup takes (HAdsPopup::BackKeyTaken) only closes the popup.
//
// btnShowAds (bound to `adsButton`) offers coinForAds coins for a rewarded advertisement through
// the reward popup; the coins are added once the advertisement has been watched.
//
// The sleep preference (HPreferences::sleepEnabled) sets the screen's sleep at once and on every
// change: on, the device's own timeout; off, the screen never sleeps.
//
// Hidden unlock: an object named "cheatBtn", active at creation, with an Image. Holding it for 5 s
// of game time unlocks every item for the rest of the run (Setting::OnLockAllItem) with the tap
// sound; the first release ends the control for good (until the start screen is created again).
//
// Traps:
//  - Authoring errors are reported once, on creation, naming the object and the field: fewer than
//    three screens (navigation stays off), no mainCanvasRect (slides have no distance and the info
//    popup cannot open), no infoTemplate (no info popup). Missing Setting, Stats or LoadScreen
//    instances are reported where they are needed.
//  - Transitions do not cancel one another; a second one started during the first runs alongside.

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace rt {
class Button;
class UiGroup;
class UiRect;
}  // namespace rt

class StartScreen : public rt::Component {
 public:
  static constexpr rt::GameSeconds kTransition{0.3};  // each screen change, on game time
  static constexpr double kCheatHoldSeconds = 5;
  static constexpr float kLoadingSeconds = 2.5f;
  static constexpr float kTestLoadingSeconds = 0.5f;
  static constexpr const char* kStoreSearchPrefix = "market://search?q=pub:";
  static constexpr const char* kLinkFailedKey = "link_failed";  // the toast when no link opens

  // ChangeScreen's transitions (its `mode` stays an int, as scene data and callers pass it).
  enum Transition : int { kInstant = 0, kCrossFade = 1, kSlideBoth = 2, kSlideOver = 3 };
  // The entries of screenGroup.
  enum ScreenIndex : std::size_t { kStart = 0, kChoose = 1, kPlay = 2, kScreenCount = 3 };

  // The first StartScreen found (inactive ones and templates included), cached.
  static StartScreen* Inst();

  std::vector<rt::Ref<rt::UiGroup>> screenGroup;  // kStart, kChoose, kPlay
  rt::Ref<rt::UiRect> mainCanvasRect;             // slide distance; parent of the info popup
  rt::Ref<rt::SceneObject> infoTemplate;          // the info popup
  bool isFakeLoading = false;                     // true: no loading overlay on creation
  rt::Ref<rt::Button> adsButton;                  // the control that runs btnShowAds; optional

  // Hides `hide` and shows `show` with transition `mode` (a Transition; any other value leaves both
  // non-interactable and moves nothing). Either may be empty, which skips what needs it.
  void ChangeScreen(const rt::Ref<rt::UiGroup>& show, const rt::Ref<rt::UiGroup>& hide, int mode);
  // Play screen back to the choose screen, cross-fading (what the play screen's back button and its
  // countdown call).
  void Back();
  // Offers coins for watching a rewarded advertisement (bound to a control of the scene).
  void btnShowAds();

  // The index of `group` in screenGroup (its first entry), or -1.
  int IndexOf(const rt::UiGroup* group) const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  static rt::Ref<StartScreen> inst;
  static const rt::StaticReset reset_;

  void rxSubscribe();
  void SubscribeCheat();
  void OnClickName(const std::string& name);
  void OpenInfo();
  void CloseInfo();
  void OpenAccountLink(std::size_t entry, const std::string& prefix);
  // The address, else its web form where the device cannot open it, else a toast.
  void OpenLink(const std::string& url);
  void HandleBack();
  bool ScreensReady() const;  // three screens, all present
  rt::UiGroup* Screen(std::size_t index) const;
  // Authoring-time command: deletes every key of the store. The running app never calls it.
  void deletePrefs();

  rt::DisposableBag cheatBag_;  // the hidden unlock control's two subscriptions
};
