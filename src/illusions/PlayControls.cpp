#include "illusions/PlayControls.h"

#include <algorithm>
#include <cmath>

#include "illusions/AftereffectTest.h"
#include "illusions/GameMode.h"
#include "illusions/IllusionInfo.h"
#include "illusions/MotionSpeed.h"
#include "illusions/PictureGestures.h"
#include "kit/HButton.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "state/HPreferences.h"
#include "util/TextTable.h"

void PlayControls::OnActivate() {
  shown_ = -2;
  hidden_ = false;
  hiddenNow_.clear();
  rt::Ref<PlayControls> self(this);
  HButton::onClick.AsObservable()
      .Subscribe([self](const rt::Ref<HButton>& b) {
        if (!self || !b) return;
        const std::string& name = b->nameObject;
        if (name == kSlower || name == kFaster)
          self->ChangeSpeed(name == kFaster ? 1 : -1);
        else if (name == kWhy)
          self->OpenWhy(self->whyPanel && self->whyPanel->ActiveSelf() ? 0 : 1);
        else if (name == kWhyMore)
          self->OpenWhy(2);
        else if (name == kWhyClose)
          self->OpenWhy(0);
      })
      .UntilDeactivated(*this);
  HPreferences::speedMain()
      .Subscribe([self](float v) {
        if (rt::Text* label = self ? self->speedLabel.Get() : nullptr)
          label->SetText(illusions::SpeedLabel(v));
      })
      .UntilDeactivated(*this);
  if (PictureGestures* g = gestures.Get())
    g->onTap.AsObservable()
        .Subscribe([self](int) {
          if (self) self->Tapped();
        })
        .UntilDeactivated(*this);
  if (rt::SceneObject* reveal = revealControl.Get()) {
    rt::PointerEvents::Down(*reveal)
        .Subscribe([self](const rt::PointerEvent&) {
          if (self) self->HoldReveal(true);
        })
        .UntilDeactivated(*this);
    rt::PointerEvents::Up(*reveal)
        .Subscribe([self](const rt::PointerEvent&) {
          if (self) self->HoldReveal(false);
        })
        .UntilDeactivated(*this);
  }
  OnUpdate();
}

void PlayControls::OnUpdate() {
  const GameMode* game = GameMode::Inst();
  const int shown = game ? game->Shown() : -1;
  if (shown == shown_) return;
  shown_ = shown;
  Undo();
  const IllusionInfo* info = IllusionInfo::OfShown();
  if (rt::SceneObject* reveal = revealControl.Get()) reveal->SetActive(info && info->HasReveal());
  if (rt::SceneObject* bar = illusionControls.Get()) bar->SetActive(shown >= 0);
}

void PlayControls::OnDeactivate() { Undo(); }

void PlayControls::Undo() {
  SetHidden(false);
  OpenWhy(0);
  HoldReveal(false);
}

void PlayControls::Tapped() {
  if (AftereffectTest* t = test.Get(); t && t->ConsumeTap()) return;
  SetHidden(!hidden_);
}

void PlayControls::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (!hidden) {
    for (const rt::Ref<rt::SceneObject>& o : hiddenNow_)
      if (rt::SceneObject* s = o.Get()) s->SetActive(true);
    hiddenNow_.clear();
    return;
  }
  OpenWhy(0);
  std::vector<rt::Ref<rt::SceneObject>> all = hideable;
  if (const IllusionInfo* info = IllusionInfo::OfShown())
    all.insert(all.end(), info->texts.begin(), info->texts.end());
  for (const rt::Ref<rt::SceneObject>& o : all)
    if (rt::SceneObject* s = o.Get(); s && s->ActiveSelf()) {
      s->SetActive(false);
      hiddenNow_.push_back(o);
    }
}

void PlayControls::ChangeSpeed(int steps) {
  rt::ReactiveValue<float>& speed = HPreferences::speedMain();
  const float v =
      std::round(illusions::MotionSpeed() / illusions::kSpeedStep + steps) * illusions::kSpeedStep;
  speed.Set(std::clamp(v, illusions::kSpeedMin, illusions::kSpeedMax));
}

void PlayControls::OpenWhy(int level) {
  rt::SceneObject* panel = whyPanel.Get();
  if (!panel) return;
  const IllusionInfo* info = level > 0 ? IllusionInfo::OfShown() : nullptr;
  const rt::Text* source = !info ? nullptr : level == 1 ? info->whyText.Get() : info->mechanismText.Get();
  if (!source) {
    panel->SetActive(false);
    return;
  }
  // The source is a hidden Text, never shown, so never translated where it is.
  if (rt::Text* body = whyBody.Get()) body->SetText(TextTable::Shown(source->GetText()));
  if (rt::SceneObject* more = whyMore.Get()) more->SetActive(level == 1 && info->mechanismText);
  panel->SetActive(true);
}

void PlayControls::HoldReveal(bool held) {
  if (IllusionInfo* was = revealing_.Get()) was->Reveal(false);
  revealing_ = nullptr;
  if (!held) return;
  if (IllusionInfo* info = IllusionInfo::OfShown(); info && info->HasReveal()) {
    info->Reveal(true);
    revealing_ = info;
  }
}
