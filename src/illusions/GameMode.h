#pragma once
// The play screen: shows the illusion at the centre of the carousel, alone, and, with the timer
// preference on, counts down from 30 seconds and returns to the choose screen at 0.
//
// On every activation:
//   1. Setting::Init();
//   2. SetStart(): Setting::choose = HRoundChooser::scrollRangeInt (whichever "choose" button led
//      here); illusion i of `illusionList` is active exactly when i == choose, so an index past
//      the list shows none; `timerText` is shown exactly when HPreferences::timerEnabled; with it
//      on, a linear number tween 30 -> 0 over 30 s of game time (id: this object's name) writes
//      the remaining seconds into `timerText` with the format "0" and returns at its end;
//   3. rx(): until deactivated, a tap of "back_play" on the click bus returns.
// Return: `backToChoose` (the app's navigator installs StartScreen::Back, a cross-fade to the
// choose screen), then every illusion deactivated.
// On deactivation the countdown is killed without completing (no second return) and every
// illusion is deactivated; the remaining time is not kept, the next opening starts at 30.
//
// Traps:
//  - The countdown runs on game time: it stands still while the time scale is 0 (a popup open).
//  - A missing Setting, HRoundChooser or navigator is reported where it is needed; without a
//    carousel the illusion shown is the one Setting::choose already names.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Ref.h"

namespace rt {
class Text;
}  // namespace rt

class GameMode : public rt::Component {
 public:
  static constexpr float kCountdownSeconds = 30;
  static constexpr const char* kBackButton = "back_play";

  // The first GameMode found (inactive ones and templates included), cached.
  static GameMode* Inst();

  // Shows the choose screen again; false when there is no navigator to do it. The screens belong to
  // the app above this module, which installs this at the program's start (InstallAppHooks; code,
  // not state: never reset).
  static std::function<bool()> backToChoose;

  std::vector<rt::Ref<rt::SceneObject>> illusionList;  // illusion i belongs to carousel element i
  rt::Ref<rt::Text> timerText;                         // the countdown display

  void SetStart();
  void rx();

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  static rt::Ref<GameMode> inst;
  static const rt::StaticReset reset_;

  void Return();
  void DeactivateIllusions();
};
