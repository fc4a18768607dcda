#pragma once
// The user's eight settings as process-wide reactive values, each bound to one store key. They load
// at the first access to any of them and are written back on every change, so nothing else ever
// touches the store for a preference. Camera and light exclude each other: switching one on
// switches the other off.
//
// Store format: booleans as the ints 1 / 0 (any stored int above 0 reads as on); the speed as a
// float, unchecked.

#include <memory>

#include "platform/core/ProcessStatics.h"
#include "platform/rx/ReactiveValue.h"

class HPreferences {
 public:
  HPreferences() = delete;

  static rt::ReactiveValue<bool>& soundEnabled();      // "SoundEnabled", default on
  static rt::ReactiveValue<bool>& musicEnabled();      // "MusicEnabled", default on
  static rt::ReactiveValue<bool>& vibrationEnabled();  // "VibrationEnabled", default on
  static rt::ReactiveValue<bool>& cameraEnabled();     // "CameraEnabled", default off
  static rt::ReactiveValue<bool>& lightEnabled();      // "LightEnabled", default on
  static rt::ReactiveValue<bool>& sleepEnabled();      // "SleepEnabled", default off
  static rt::ReactiveValue<bool>& timerEnabled();      // "TimerEnabled", default on
  static rt::ReactiveValue<float>& speedMain();        // "SpeedMain", default 1.0
  // The play screen's less motion: illusions open still and ease in, at half the top speed.
  static rt::ReactiveValue<bool>& reduceMotion();  // "ReduceMotion", default off

 private:
  struct Values;
  static Values& Get();
  static std::unique_ptr<Values>& Holder();
  static const rt::StaticReset reset_;
};
