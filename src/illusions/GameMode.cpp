/*
 * Runs one round of the play screen: activation picks the illusion and starts the optional
 * countdown, and both the countdown's end and the back button lead to Return. Deactivation stops
 * the countdown and clears the illusions, so each opening starts afresh through SetStart.
 */
#include "illusions/GameMode.h"

#include "illusions/HRoundChooser.h"
#include "kit/HButton.h"
#include "platform/core/Log.h"
#include "platform/format/NumberFormat.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "state/HPreferences.h"
#include "state/Setting.h"
#include "util/Inst.h"

rt::Ref<GameMode> GameMode::inst;
std::function<bool()> GameMode::backToChoose;
const rt::StaticReset GameMode::reset_([] { inst = nullptr; });

GameMode* GameMode::Inst() { return inst::FirstFound(inst); }

void GameMode::OnActivate() {
  Setting* setting = Setting::Inst();
  if (setting)
    setting->Init();
  else
    rt::Log::Error("GameMode on \"{}\": no Setting in the loaded scenes; no illusion is shown",
                   Owner().Name());
  SetStart();
  rx();
}

void GameMode::SetStart() {
  Setting* setting = Setting::Inst();
  // Without a Setting this stays -1, which matches no list index, so the loop below switches every
  // illusion off.
  int choose = -1;
  if (setting) {
    if (const HRoundChooser* chooser = HRoundChooser::Inst())
      setting->choose = chooser->scrollRangeInt;
    else
      rt::Log::Error("GameMode on \"{}\": no HRoundChooser found; showing the illusion Setting names ({})",
                     Owner().Name(), setting->choose);
    choose = setting->choose;
  }
  for (std::size_t i = 0; i < illusionList.size(); ++i)
    if (rt::SceneObject* illusion = illusionList[i].Get()) illusion->SetActive(static_cast<int>(i) == choose);

  const bool timer = HPreferences::timerEnabled().Value();
  rt::Text* text = timerText.Get();
  if (text) text->Owner().SetActive(timer);
  if (!timer) return;

  if (text) text->SetText(rt::FormatNumber(kCountdownSeconds, "0"));
  // The display is looked up again at each step, so a missing or destroyed text only skips the
  // writing; the countdown still runs to its end and returns.
  rt::Ref<rt::Text> display = timerText;
  rt::Ref<GameMode> self(this);
  rt::Tweens::FromTo(kCountdownSeconds, 0.0f, rt::GameSeconds{kCountdownSeconds},
                     [display](float left) {
                       if (rt::Text* t = display.Get()) t->SetText(rt::FormatNumber(left, "0"));
                     })
      .SetEase(rt::Ease::Linear)
      .SetId(Owner().Name())
      .SetLink(*this)
      .OnComplete([self] {
        if (self) self->Return();
      });
}

void GameMode::rx() {
  rt::Ref<GameMode> self(this);
  HButton::Taps(kBackButton)
      .Subscribe([self](const rt::Ref<HButton>&) {
        if (self) self->Return();
      })
      .UntilDeactivated(*this);
}

// The illusions are switched off even when the navigator is missing or reports failure.
void GameMode::Return() {
  if (!backToChoose || !backToChoose())
    rt::Log::Error("GameMode on \"{}\": no navigator; cannot return to the choose screen", Owner().Name());
  DeactivateIllusions();
}

void GameMode::OnDeactivate() {
  // The tween was given this same name as its id in SetStart; the two must stay equal for the
  // countdown to be found here.
  rt::Tweens::Kill(Owner().Name());
  DeactivateIllusions();
}

void GameMode::DeactivateIllusions() {
  for (const rt::Ref<rt::SceneObject>& illusion : illusionList)
    if (rt::SceneObject* o = illusion.Get()) o->SetActive(false);
}
