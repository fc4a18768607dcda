#pragma once
// The demo scene's wiring: a button that counts taps (and clicks), a toggle whose state is kept in
// the store, and a slider shown as a percentage, each reported in a text of its own, so a script
// can tap, drag and then expect what the texts and the store say.
//
// Store key "demo_sound": 1 on, 0 off; read on creation (the toggle starts from it, unnotified),
// written at every change.

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace demo {

class DemoBoard : public rt::Component {
 public:
  static constexpr const char* kSoundKey = "demo_sound";

  rt::Ref<rt::Button> button;
  rt::Ref<rt::Toggle> toggle;
  rt::Ref<rt::Slider> slider;
  rt::Ref<rt::Text> tapsText;           // "Taps: N"
  rt::Ref<rt::Text> soundText;          // "Sound: on" / "Sound: off"
  rt::Ref<rt::Text> speedText;          // "Speed: 50%"
  rt::Ref<rt::AudioSource> clickSound;  // played on every tap when the toggle is on; may be empty

  int Taps() const { return taps_; }

 protected:
  void OnCreate() override;
  void OnActivate() override;

 private:
  void ShowSound(bool on);
  void ShowSpeed(float value);

  int taps_ = 0;
};

}  // namespace demo
