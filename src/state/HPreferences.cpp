#include "state/HPreferences.h"

#include <memory>

#include "platform/core/ProcessStatics.h"
#include "platform/store/Store.h"

struct HPreferences::Values {
  rt::ReactiveValue<bool> sound{true}, music{true}, vibration{true}, camera{false}, light{true}, sleep{false},
      timer{true};
  rt::ReactiveValue<float> speed{1.0f};
  rt::ReactiveValue<bool> reduceMotion{false};

  Values() {
    rt::KeyValueStore& store = rt::Store::Current();
    // Load, then attach the write-back, one value after the other: the camera observer's first run
    // therefore sees light's default, which decides the outcome when both are stored on.
    auto bindBool = [&store](rt::ReactiveValue<bool>& value, const char* key, bool fallback,
                             std::function<void()> afterWrite) {
      value.Set(store.GetInt(key, fallback ? 1 : 0) > 0);
      value
          .Subscribe([key, afterWrite = std::move(afterWrite)](const bool& on) {
            rt::Store::Current().SetInt(key, on ? 1 : 0);
            if (afterWrite) afterWrite();
          })
          .Forever();
    };
    bindBool(sound, "SoundEnabled", true, nullptr);
    bindBool(music, "MusicEnabled", true, nullptr);
    bindBool(vibration, "VibrationEnabled", true, nullptr);
    bindBool(camera, "CameraEnabled", false, [this] { light.Set(light.Value() && !camera.Value()); });
    bindBool(light, "LightEnabled", true, [this] { camera.Set(camera.Value() && !light.Value()); });
    bindBool(sleep, "SleepEnabled", false, nullptr);
    bindBool(timer, "TimerEnabled", true, nullptr);

    speed.SetAndForceNotify(store.GetFloat("SpeedMain", 1.0f));
    speed.Subscribe([](const float& v) { rt::Store::Current().SetFloat("SpeedMain", v); }).Forever();
    bindBool(reduceMotion, "ReduceMotion", false, nullptr);
  }
};

std::unique_ptr<HPreferences::Values>& HPreferences::Holder() {
  static std::unique_ptr<Values> values;
  return values;
}

// A test starts like a fresh process: the values load again at their next first access.
const rt::StaticReset HPreferences::reset_([] { Holder().reset(); });

HPreferences::Values& HPreferences::Get() {
  auto& values = Holder();
  if (!values) values = std::make_unique<Values>();
  return *values;
}

rt::ReactiveValue<bool>& HPreferences::soundEnabled() { return Get().sound; }
rt::ReactiveValue<bool>& HPreferences::musicEnabled() { return Get().music; }
rt::ReactiveValue<bool>& HPreferences::vibrationEnabled() { return Get().vibration; }
rt::ReactiveValue<bool>& HPreferences::cameraEnabled() { return Get().camera; }
rt::ReactiveValue<bool>& HPreferences::lightEnabled() { return Get().light; }
rt::ReactiveValue<bool>& HPreferences::sleepEnabled() { return Get().sleep; }
rt::ReactiveValue<bool>& HPreferences::timerEnabled() { return Get().timer; }
rt::ReactiveValue<float>& HPreferences::speedMain() { return Get().speed; }
rt::ReactiveValue<bool>& HPreferences::reduceMotion() { return Get().reduceMotion; }
