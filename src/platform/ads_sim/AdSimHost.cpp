#include "platform/ads_sim/AdSimHost.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/ads_sim/NetworkThread.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/SystemLanguage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiRect.h"

namespace rt::adsim {
namespace {

Ref<AdSimHost> cachedHost;
const StaticReset reset_([] {
  NetworkThread::Get().WaitIdle();  // nothing of one test reaches the next
  cachedHost = nullptr;
});

const Color kBackdrop = Color::FromHex(0x101418, 0.94f);
const Color kStrip = Color::FromHex(0x2e3440);
const Color kAccent = Color::FromHex(0xf2c94c);

// The simulators' own words, in the device's language as a network's would be.
struct Words {
  const char* primaryBanner;
  const char* secondaryBanner;
  const char* title;
  const char* close;
  const char* rewardIn;
  const char* rewardEarned;
  const char* endsIn;
  const char* complete;
};
const Words& WordsOfDevice() {
  static const Words english{"Simulated banner ad · primary network",
                             "Simulated banner ad · secondary network",
                             "SIMULATED ADVERTISEMENT",
                             "Close",
                             "Reward in {}",
                             "Reward earned",
                             "Ends in {}",
                             "Ad complete"};
  static const Words russian{"Имитация баннера · основная сеть",
                             "Имитация баннера · запасная сеть",
                             "ИМИТАЦИЯ РЕКЛАМЫ",
                             "Закрыть",
                             "Награда через {}",
                             "Награда получена",
                             "Конец через {}",
                             "Реклама окончена"};
  return Device::Language() == SystemLanguage::Russian ? russian : english;
}

Text& AddText(SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 at, std::string text,
              int fontSize, Color color, bool bold = false) {
  UiRect& rect = UiBuilder::CreateRect(parent, std::move(name), size, at);
  Text& t = rect.Owner().AddComponent<Text>();
  t.SetText(std::move(text));
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = TextAnchor::MiddleCenter;
  t.fontStyle = bold ? Text::Style::Bold : Text::Style::Normal;
  return t;
}

}  // namespace

AdSimHost& AdSimHost::Get() {
  if (AdSimHost* host = cachedHost.Get()) return *host;
  Canvas& canvas = UiBuilder::CreateCanvas(World::Current().PersistentScene(), "SimulatedAds", kSortingOrder);
  AdSimHost& host = canvas.Owner().AddComponent<AdSimHost>();
  cachedHost = &host;
  return host;
}

void AdSimHost::After(double realSeconds, std::function<void()> work) {
  pending_.push_back({Time::RealTime() + std::max(0.0, realSeconds), std::move(work)});
}

void AdSimHost::OnNetworkThread(std::function<void()> work) { forNetworkThread_.push_back(std::move(work)); }

void AdSimHost::OnActivate() { StartRoutine(HandOverAtEndOfFrame()); }

TimedRoutine AdSimHost::HandOverAtEndOfFrame() {
  for (;;) {
    co_await EndOfFrame();
    for (auto& work : forNetworkThread_) NetworkThread::Get().Post(std::move(work));
    forNetworkThread_.clear();
  }
}

void AdSimHost::OnUpdate() {
  NetworkThread::Get().WaitIdle();
  RunDue();
  UpdateFullScreen();
}

void AdSimHost::OnDestroyed() {
  NetworkThread::Get().WaitIdle();
  if (cachedHost.Get() == this) {
    cachedHost = nullptr;
    Input::SetKeyTaker(nullptr);
    Input::SetPointerShield(nullptr);
  }
}

void AdSimHost::RunDue() {
  const double now = Time::RealTime();
  // Work scheduled by the work run here waits for a later frame.
  std::vector<Pending> due;
  auto split =
      std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.due > now; });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (auto& p : due) p.work();
}

void AdSimHost::OnCreate() {
  // Everything is built once, hidden, so scripts can also expect it inactive.
  const Words& words = WordsOfDevice();
  for (Network network : {Network::Primary, Network::Secondary}) {
    const bool primary = network == Network::Primary;
    UiRect& strip =
        UiBuilder::CreateRect(Owner(), primary ? "PrimaryBanner" : "SecondaryBanner", {0, kBannerHeight});
    strip.SetAnchors({0, 0}, {1, 0});
    strip.SetPivot({0.5f, 0});
    strip.SetAnchoredPosition({0, 0});
    strip.Owner().AddComponent<Image>().color = kStrip;
    AddText(strip.Owner(), "Label", {1000, kBannerHeight}, {0, 0},
            primary ? words.primaryBanner : words.secondaryBanner, 40, kAccent);
    strip.Owner().SetActive(false);
    banners_[primary ? 0 : 1] = &strip.Owner();
  }

  UiRect& page = UiBuilder::CreateStretched(Owner(), "SimulatedAd");
  page.Owner().AddComponent<Image>().color = kBackdrop;  // catches every tap below it
  AddText(page.Owner(), "Title", {1000, 120}, {0, 420}, words.title, 60, kAccent, true);
  kind_ = &AddText(page.Owner(), "Kind", {1000, 80}, {0, 330}, "", 44, Color::White());
  countdown_ = &AddText(page.Owner(), "AdCountdown", {1000, 120}, {0, 0}, "", 64, Color::White(), true);
  // Close sits at the top centre, where the app keeps titles and no control: a tap that misses it
  // (or comes as the advertisement ends) finds nothing to press below.
  UiRect& close = UiBuilder::CreateRect(page.Owner(), "AdClose", kCloseSize);
  close.SetAnchors({0.5f, 1}, {0.5f, 1});
  close.SetAnchoredPosition({0, -kCloseSize.y / 2 - 60});
  close.Owner().AddComponent<Image>().color = Color::FromHex(0x4c566a);
  Button& button = close.Owner().AddComponent<Button>();
  Ref<AdSimHost> self(this);
  button.OnClick()
      .Subscribe([self](Unit) {
        if (AdSimHost* host = self.Get()) host->CloseFullScreen();
      })
      .AddTo(*this);
  AddText(close.Owner(), "Label", kCloseSize, {0, 0}, words.close, 44, Color::White());
  page.Owner().SetActive(false);
  page_ = &page.Owner();

  // As on a device, where the advertisement is an activity of its own: while it is shown the app
  // does not see the Back key, and Back closes it as its close control does.
  Input::SetKeyTaker([self](Key key) {
    AdSimHost* host = self.Get();
    if (!host || !host->shown_) return false;
    // Closes the advertisement shown at the press, not one its closing may have brought up.
    if (key == Key::Back)
      host->After(0, [self, shown = host->shownCount_] {
        if (AdSimHost* h = self.Get(); h && h->shownCount_ == shown) h->CloseFullScreen();
      });
    return true;
  });
  Input::SetPointerShield([self] {
    AdSimHost* host = self.Get();
    return host && host->shown_.has_value();
  });
}

void AdSimHost::SetBannerVisible(Network network, bool visible) {
  if (SceneObject* strip = banners_[network == Network::Primary ? 0 : 1].Get()) strip->SetActive(visible);
}

bool AdSimHost::IsShowingFullScreen() const { return shown_.has_value(); }

void AdSimHost::ShowFullScreen(FullScreenAd ad) {
  if (Text* kind = kind_.Get()) kind->SetText(ad.label);
  // As on a device, where the advertisement is an activity of its own, the app loses the focus.
  World& world = World::Current();
  if (world.HasFocus()) {
    world.SetFocus(false);
    tookFocus_ = true;
  }
  if (SceneObject* page = page_.Get()) page->SetActive(true);
  shown_ = Shown{std::move(ad), Time::RealTime(), false};
  ++shownCount_;
  UpdateFullScreen();
}

void AdSimHost::CloseFullScreen() {
  if (!shown_) return;
  if (SceneObject* page = page_.Get()) page->SetActive(false);
  Shown closed = std::move(*shown_);
  shown_.reset();
  if (closed.ad.onClosed) closed.ad.onClosed(closed.earned);
  // The app's activity resumes a moment after the advertisement's has gone, when the network has
  // told its outcome.
  if (std::exchange(tookFocus_, false))
    After(kFocusReturnSeconds, [] {
      if (World* world = World::CurrentOrNull(); world && !world->HasFocus()) world->SetFocus(true);
    });
}

void AdSimHost::UpdateFullScreen() {
  if (!shown_) return;
  Shown& shown = *shown_;
  const double elapsed = Time::RealTime() - shown.openedAt;
  const double remaining = shown.ad.seconds - elapsed;
  if (remaining <= 0 && !shown.earned) {
    shown.earned = true;
    if (shown.ad.rewarded && shown.ad.onEarned) shown.ad.onEarned();
  }
  if (Text* text = countdown_.Get()) {
    const Words& words = WordsOfDevice();
    const int left = static_cast<int>(std::ceil(std::max(0.0, remaining)));
    if (shown.ad.rewarded)
      text->SetText(shown.earned ? words.rewardEarned : fmt::format(fmt::runtime(words.rewardIn), left));
    else
      text->SetText(shown.earned ? words.complete : fmt::format(fmt::runtime(words.endsIn), left));
  }
  if ((shown.ad.viewer == Viewer::Watch && shown.earned) ||
      (shown.ad.viewer == Viewer::Skip &&
       elapsed >= std::min<double>(kSkipAfterSeconds, shown.ad.seconds / 2)))
    CloseFullScreen();
}

}  // namespace rt::adsim
