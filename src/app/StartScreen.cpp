#include "app/StartScreen.h"

#include <functional>

#include "ads/AdmobController.h"
#include "ads/HAdsPopup.h"
#include "app/LoadScreen.h"
#include "audio/HSound.h"
#include "kit/HButton.h"
#include "kit/HButtonLock.h"
#include "kit/HToast.h"
#include "kit/HUIAnimator.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/device/OpenUrl.h"
#include "platform/device/Quit.h"
#include "platform/device/ScreenSleep.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"
#include "state/HPreferences.h"
#include "state/Setting.h"
#include "state/Stats.h"
#include "util/HLab.h"
#include "util/Inst.h"
#include "util/LanguageController.h"

namespace Log = rt::Log;
using rt::Ref;
using rt::UiGroup;

Ref<StartScreen> StartScreen::inst;
const rt::StaticReset StartScreen::reset_([] { inst = nullptr; });

namespace {

bool IsTestMode(const std::string& owner) {
  Stats* stats = Stats::Inst();
  if (!stats || !stats->stats) {
    Log::Error(
        "StartScreen on \"{}\": no Stats with a StatsBase in the loaded scenes; loading as outside test mode",
        owner);
    return false;
  }
  return stats->stats->isTestMode;
}

}  // namespace

StartScreen* StartScreen::Inst() { return inst::FirstFound(inst); }

int StartScreen::IndexOf(const UiGroup* group) const {
  if (!group) return -1;
  for (std::size_t i = 0; i < screenGroup.size(); ++i)
    if (screenGroup[i].Get() == group) return static_cast<int>(i);
  return -1;
}

UiGroup* StartScreen::Screen(std::size_t index) const {
  return index < screenGroup.size() ? screenGroup[index].Get() : nullptr;
}

bool StartScreen::ScreensReady() const { return Screen(kStart) && Screen(kChoose) && Screen(kPlay); }

void StartScreen::OnCreate() {
  const std::string& name = Owner().Name();
  if (screenGroup.size() < kScreenCount)
    Log::Error(
        "StartScreen on \"{}\": field \"screenGroup\" holds {} screen(s) but needs 3 (start, choose, play); "
        "navigation is off",
        name, screenGroup.size());
  else
    for (std::size_t i = 0; i < kScreenCount; ++i)
      if (!screenGroup[i]) {
        Log::Error(
            "StartScreen on \"{}\": field \"screenGroup\" entry {} names no UiGroup; navigation is off", name,
            i);
        break;
      }
  if (!mainCanvasRect)
    Log::Error(
        "StartScreen on \"{}\": field \"mainCanvasRect\" is not set; slides have no distance and the info "
        "popup cannot open",
        name);
  if (!infoTemplate)
    Log::Error("StartScreen on \"{}\": field \"infoTemplate\" is not set; the info popup cannot open", name);

  if (Setting* setting = Setting::Inst())
    setting->Init();
  else
    Log::Error("StartScreen on \"{}\": no Setting in the loaded scenes; coins and item locks are not loaded",
               name);
  rxSubscribe();
  rt::Time::SetTimeScale(1);
  if (!isFakeLoading) {
    if (LoadScreen* load = LoadScreen::Inst())
      load->Load("", IsTestMode(name) ? kTestLoadingSeconds : kLoadingSeconds);
    else
      Log::Error("StartScreen on \"{}\": no LoadScreen in the loaded scenes; no loading overlay", name);
  }
}

void StartScreen::rxSubscribe() {
  SubscribeCheat();

  // One subscription per name, in this order; each lives as long as this component.
  auto onName = [this](const char* name, std::function<void()> action) {
    HButton::Taps(name)
        .Subscribe([action = std::move(action)](const Ref<HButton>&) { action(); })
        .AddTo(*this);
  };
  onName("play", [this] {
    if (ScreensReady()) ChangeScreen(screenGroup[kChoose], screenGroup[kStart], kSlideBoth);
  });
  onName("more", [this] { OpenAccountLink(1, kStoreSearchPrefix); });
  onName("policy", [this] { OpenAccountLink(4, ""); });
  onName("back_choose", [this] {
    if (ScreensReady()) ChangeScreen(screenGroup[kStart], screenGroup[kChoose], kSlideOver);
  });
  // Plain "choose" buttons only: a lock button reaches the play screen through its own stream,
  // once its item is open, so a tap on a locked one never opens the illusion.
  HButton::Taps("choose")
      .Filter([](const Ref<HButton>& b) { return !dynamic_cast<const HButtonLock*>(b.Get()); })
      .Subscribe([this](const Ref<HButton>&) {
        if (ScreensReady()) ChangeScreen(screenGroup[kPlay], screenGroup[kChoose], kCrossFade);
      })
      .AddTo(*this);
  HButtonLock::PassedTaps("choose")
      .Subscribe([this](const Ref<HButtonLock>& b) {
        if (Setting* setting = Setting::Inst()) setting->choose = b->id;
        if (ScreensReady()) ChangeScreen(screenGroup[kPlay], screenGroup[kChoose], kCrossFade);
      })
      .AddTo(*this);
  onName("info", [this] { OpenInfo(); });
  onName("info_close", [this] { CloseInfo(); });

  if (rt::Button* ads = adsButton.Get())
    ads->OnClick().Subscribe([this](rt::Unit) { btnShowAds(); }).AddTo(*this);

  HPreferences::sleepEnabled()
      .Subscribe([](const bool& sleepEnabled) {
        rt::Device::SetScreenSleep(sleepEnabled ? rt::ScreenSleep::FollowSystem : rt::ScreenSleep::Never);
      })
      .AddTo(*this);
}

void StartScreen::SubscribeCheat() {
  rt::SceneObject* cheat = GetWorld().FindActiveObject("cheatBtn");
  if (!cheat) return;
  rt::Image* image = cheat->GetComponent<rt::Image>();
  if (!image) {
    Log::Error("StartScreen on \"{}\": the object \"cheatBtn\" has no Image; the hidden unlock is off",
               Owner().Name());
    return;
  }
  rt::PointerEvents::Down(*image)
      .Delay(rt::GameSeconds{kCheatHoldSeconds})
      .Subscribe([](const rt::PointerEvent&) {
        if (Setting* setting = Setting::Inst()) setting->OnLockAllItem();
        HSound::Click();
      })
      .AddTo(cheatBag_);
  rt::PointerEvents::Up(*image)
      .Subscribe([this](const rt::PointerEvent&) { cheatBag_.Clear(); })
      .AddTo(cheatBag_);
}

void StartScreen::OpenAccountLink(std::size_t entry, const std::string& prefix) {
  Setting* setting = Setting::Inst();
  if (!setting || !setting->ab) {
    Log::Error("StartScreen on \"{}\": no Setting with an AccountBase (field \"ab\"); no link to open",
               Owner().Name());
    return;
  }
  const AccountBase::Accounts& account = setting->ab->GetAccounts();
  if (entry >= account.value.size()) {
    // An empty account list has been reported by GetAccounts already.
    if (!setting->ab->accounts.empty())
      Log::Error(
          "StartScreen on \"{}\": the publisher account has no entry {} in \"accounts[].value\" of "
          "AccountBase; "
          "no link to open",
          Owner().Name(), entry);
    return;
  }
  OpenLink(prefix + account.value[entry]);
}

void StartScreen::OpenLink(const std::string& url) {
  if (rt::Device::OpenUrl(url)) return;
  // A desktop cannot open the store's own addresses: its web page, else tell the user.
  if (const auto web = rt::Device::WebFormOf(url); web && rt::Device::OpenUrl(*web)) return;
  HToast::Show(LanguageController::GetString(kLinkFailedKey));
}

void StartScreen::OpenInfo() {
  if (!infoTemplate || !mainCanvasRect) return;  // reported on creation
  rt::SceneObject& info = GetWorld().Instantiate(*infoTemplate, &mainCanvasRect->GetTransform());
  rt::Transform& t = info.GetTransform();
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  t.SetLocalScale({1, 1, 1});
  t.SetLocalPosition({0, 0, 0});
  info.SetName("Info");
  info.SetActive(true);
}

void StartScreen::CloseInfo() {
  if (!mainCanvasRect) return;
  if (rt::SceneObject* info = HLab::FindChildObj(mainCanvasRect->GetTransform(), "Info")) info->Destroy();
}

void StartScreen::ChangeScreen(const Ref<UiGroup>& showRef, const Ref<UiGroup>& hideRef, int mode) {
  Ads::AdmobController::ShowInterstitial();
  UiGroup* show = showRef.Get();
  UiGroup* hide = hideRef.Get();
  if (hide) hide->interactable = false;
  if (show) {
    show->interactable = false;
    show->SetAlpha(1);
  }
  const float width = mainCanvasRect ? mainCanvasRect->Rect().width : 0;
  const float d = IndexOf(show) > IndexOf(hide) ? 1.0f : -1.0f;
  auto place = [](UiGroup& group, float x) {
    group.GetTransform().SetLocalPosition({x, 0, 0});
    group.Owner().SetActive(true);
  };

  switch (mode) {
    case kInstant:
      if (hide) hide->Owner().SetActive(false);
      if (show) show->Owner().SetActive(true);
      if (hide) hide->interactable = true;
      if (show) show->interactable = true;
      break;
    case kCrossFade:
      if (show) {
        show->SetAlpha(0);
        show->Owner().SetActive(true);
        rt::Tweens::To(*show, &UiGroup::Alpha, &UiGroup::SetAlpha, 1.0f, kTransition);
      }
      if (hide) rt::Tweens::To(*hide, &UiGroup::Alpha, &UiGroup::SetAlpha, 0.0f, kTransition);
      break;
    case kSlideBoth:
      if (show) {
        place(*show, d * width);
        rt::Tweens::LocalMoveX(show->GetTransform(), 0, kTransition);
      }
      if (hide) rt::Tweens::LocalMoveX(hide->GetTransform(), -d * width, kTransition);
      break;
    case kSlideOver:
      if (show) place(*show, d * width);
      if (d > 0) {
        if (show) rt::Tweens::LocalMoveX(show->GetTransform(), 0, kTransition);
      } else {
        if (show) rt::Tweens::LocalMoveX(show->GetTransform(), 0, rt::GameSeconds{0});
        if (hide) rt::Tweens::LocalMoveX(hide->GetTransform(), width, kTransition);
      }
      break;
    default:
      break;
  }

  // The end step and the animators' state change are delayed calls of the tween manager, made
  // after the transition's tweens: they complete in the same update as those tweens and run after
  // them, so a slid screen is put back at the origin whatever the frame rate.
  if (mode >= 1 && mode <= 3) {
    rt::Tweens::DelayedCall(kTransition, [showRef, hideRef, mode] {
      if (UiGroup* h = hideRef.Get()) {
        h->Owner().SetActive(false);
        if (mode != 1) h->GetTransform().SetLocalPosition({0, 0, 0});
        h->interactable = true;
      }
      if (UiGroup* s = showRef.Get()) s->interactable = true;
    }).SetLink(*this);
  }

  const char* animators = nullptr;
  if (show && show == Screen(kStart))
    animators = "start";
  else if (show && show == Screen(kChoose))
    animators = "choose";
  if (animators) {
    HUIAnimator::SetDefault(animators);
    rt::Tweens::DelayedCall(kTransition, [name = std::string(animators)] { HUIAnimator::SetState(name, 1); });
  }
}

void StartScreen::Back() {
  if (ScreensReady()) ChangeScreen(screenGroup[kChoose], screenGroup[kPlay], kCrossFade);
}

void StartScreen::OnUpdate() {
  // A Back press the reward popup takes closes the popup only.
  if (rt::Input::GetKeyDown(rt::Key::Back) && !HAdsPopup::BackKeyTaken()) HandleBack();
}

void StartScreen::HandleBack() {
  if (!ScreensReady()) return;
  UiGroup* start = Screen(kStart);
  UiGroup* choose = Screen(kChoose);
  UiGroup* play = Screen(kPlay);
  if (start->Owner().ActiveSelf()) {
    rt::Device::Quit();
  } else if (choose->Owner().ActiveSelf() && choose->interactable) {
    HSound::Click();
    ChangeScreen(screenGroup[kStart], screenGroup[kChoose], kSlideOver);
  }
  if (!choose->Owner().ActiveSelf() && play->Owner().ActiveSelf() && play->interactable) {
    HSound::Click();
    ChangeScreen(screenGroup[kChoose], screenGroup[kPlay], kCrossFade);
  }
}

void StartScreen::btnShowAds() {
  HSound::Click();
  Setting* setting = Setting::Inst();
  if (!setting) {
    Log::Error("StartScreen on \"{}\": no Setting in the loaded scenes; no coins to offer", Owner().Name());
    return;
  }
  HAdsPopup::Init(0, setting->CoinForAds(), 0, 0);
  HAdsPopup::eventOk.AsObservable()
      .Take(1)
      .Subscribe([](bool) {
        // The amount as it is when the reward comes.
        if (Setting* s = Setting::Inst()) s->AddCoins(s->CoinForAds());
      })
      .AddTo(HAdsPopup::disPopup);
}

void StartScreen::deletePrefs() { rt::Store::Current().DeleteAll(); }
