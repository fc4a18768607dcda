#include "illusions/MotionComfort.h"

#include <algorithm>

#include "illusions/AftereffectTest.h"
#include "illusions/GameMode.h"
#include "illusions/MotionSpeed.h"
#include "illusions/SafetyNotice.h"
#include "kit/HToast.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/device/ReducedMotion.h"
#include "state/HPreferences.h"
#include "util/LanguageController.h"

namespace {
bool breakSuggested = false;
const rt::StaticReset resetBreak([] { breakSuggested = false; });
}  // namespace

bool MotionComfort::ReducedMotion() {
  return HPreferences::reduceMotion().Value() || rt::Device::SystemReducedMotion();
}

bool MotionComfort::BreakSuggested() { return breakSuggested; }

void MotionComfort::OnActivate() {
  shown_ = -2;
  watched_ = 0;
  OnUpdate();
}

void MotionComfort::OnUpdate() {
  GameMode* game = GameMode::Inst();
  const int shown = game ? game->Shown() : -1;
  const double now = GetWorld().Time().gameTime;
  if (shown != shown_) {
    shown_ = shown;
    easeFrom_ = now;
  }
  const AftereffectTest* t = test.Get();
  const SafetyNotice* n = notice.Get();
  const bool held = shown < 0 || (t && t->Stopped()) || (n && n->IsOpen());
  const bool reduced = ReducedMotion();
  illusions::Moderation m;
  m.on = true;
  m.factor = held      ? 0.0f
             : reduced ? static_cast<float>(std::clamp((now - easeFrom_) / kEaseSeconds, 0.0, 1.0))
                       : 1.0f;
  if (held) easeFrom_ = now;  // a hold ends on a still frame too, eased in again with less motion
  m.cap = reduced ? illusions::kSpeedMax / 2 : 0;
  illusions::SetModeration(m);
  if (game) game->PauseCountdown(held);

  watched_ += GetWorld().Time().realDelta;
  if (!breakSuggested && watched_ >= kBreakSeconds) {
    breakSuggested = true;
    HToast::Show(LanguageController::GetString("play_break"));
  }
}

void MotionComfort::OnDeactivate() { illusions::SetModeration({}); }
