#pragma once
// The simulated ad networks' presence in the world: a canvas in the persistent scene, drawn above
// everything, that shows their banners and full-screen advertisements, and a clock for their work.
//
// - After(s, work): main-thread work s real seconds from now, run by this host's per-frame hook
//   (never inside the call that schedules it).
// - OnNetworkThread(work): handed to the primary network's thread at the end of the frame; the
//   next frame waits for it before its per-frame hooks are done, so what it posts to the
//   main-thread queue is drained in that frame.
// - Banners: one labelled strip per network at the bottom of the screen ("PrimaryBanner",
//   "SecondaryBanner").
// - Full-screen advertisements ("SimulatedAd"): one at a time, clearly labelled as simulated, with a
//   countdown on real time and a close control named "AdClose" that a tap (or a script's
//   `tap AdClose`) closes; the Back key closes it too and, while it is shown, never reaches the
//   app, nor does a press that began while it was shown. A rewarded one is earned when its
//   countdown ends while it is on screen. As on a device, where it is an activity of its own, the
//   app loses the focus while it is shown and gets it back a moment after it closed.
// - The labels are in the device's language (English or Russian).
//
// The host dies with its world; its pending work goes with it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ads_sim/AdsProfile.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class Text;
}

namespace rt::adsim {

class AdSimHost : public Component {
 public:
  static constexpr int kSortingOrder = 1000;
  static constexpr float kBannerHeight = 150;  // canvas units
  static constexpr float kSkipAfterSeconds = 1;
  static constexpr glm::vec2 kCloseSize{300, 140};    // canvas units: a thumb's width and more
  static constexpr double kFocusReturnSeconds = 0.1;  // real seconds from the close to the app's focus

  // The current world's host, made on the first call (and again in a new world).
  static AdSimHost& Get();

  void After(double realSeconds, std::function<void()> work);
  void OnNetworkThread(std::function<void()> work);

  enum class Network { Primary, Secondary };
  void SetBannerVisible(Network network, bool visible);

  struct FullScreenAd {
    std::string label;  // e.g. "primary network · rewarded"
    float seconds = 5;
    Viewer viewer = Viewer::Watch;
    bool rewarded = false;
    std::function<void()> onEarned;             // rewarded only, once, before onClosed
    std::function<void(bool earned)> onClosed;  // once
  };
  bool IsShowingFullScreen() const;
  void ShowFullScreen(FullScreenAd ad);
  // Closes the shown advertisement as its close control does.
  void CloseFullScreen();

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  struct Pending {
    double due;
    std::function<void()> work;
  };
  struct Shown {
    FullScreenAd ad;
    double openedAt = 0;
    bool earned = false;  // the countdown has ended
  };

  TimedRoutine HandOverAtEndOfFrame();
  void RunDue();
  void UpdateFullScreen();

  std::vector<Pending> pending_;
  std::vector<std::function<void()>> forNetworkThread_;
  Ref<SceneObject> banners_[2];
  Ref<SceneObject> page_;  // the full-screen advertisement
  Ref<Text> kind_;
  Ref<Text> countdown_;
  std::optional<Shown> shown_;
  int shownCount_ = 0;      // full-screen advertisements shown so far
  bool tookFocus_ = false;  // the shown advertisement took the app's focus
};

}  // namespace rt::adsim
