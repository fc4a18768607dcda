#pragma once
// The play screen's say over the motion, every frame while it is shown (MotionSpeed.h's
// moderation): the motion and the countdown hold while a test is stopped, the safety notice is
// open, or no illusion is shown; with less motion (HPreferences::reduceMotion, or the system's
// setting) an illusion opens on a still frame, eases its speed in over kEaseSeconds and runs at
// most at half the top speed. After kBreakSeconds of watching without leaving the play screen, a
// toast suggests a break, once per run of the app.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AftereffectTest;
class SafetyNotice;

class MotionComfort : public rt::Component {
 public:
  static constexpr double kEaseSeconds = 2;
  static constexpr double kBreakSeconds = 5 * 60;

  rt::Ref<AftereffectTest> test;
  rt::Ref<SafetyNotice> notice;

  static bool ReducedMotion();   // the preference or the system's setting
  static bool BreakSuggested();  // in this run

 protected:
  void OnActivate() override;
  void OnUpdate() override;
  void OnDeactivate() override;

 private:
  int shown_ = -2;
  double easeFrom_ = 0;  // game time the shown illusion opened
  double watched_ = 0;   // real seconds on the play screen since it was shown
};
