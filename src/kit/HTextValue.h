#pragma once
// A number (or, with isOtherType, a string) held in a reactive value and shown on the Text of its
// own object. Whoever owns the number finds the label by name and sets the value:
//
//   if (HTextValue* coins = HTextValue::FindText("coin")) coins->value.Set(120);
//
// Formats of `value`: i a whole number (halves away from zero), f two decimals, s the general form
// (at most seven significant digits). In format i with a timeChange above 0 a change counts from
// the old number to the new one, one step every timeTick seconds of game time (so it stands still
// at time scale 0); a change of 1 or less shows at once.
//
// Live only while active: every activation subscribes afresh and shows the current value at once;
// deactivation ends the subscriptions and any count in progress.
//
// Traps:
//  - A new value during a count counts from the previous value, not from the number on screen.
//  - The object must carry a Text; without one nothing is shown.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/rx/ReactiveValue.h"

namespace rt {
class Text;
}

class HTextValue : public rt::Component {
 public:
  enum class FormatValue { i = 0, f = 1, s = 2 };

  std::string nameText;                        // what FindText finds it by
  rt::ReactiveValue<float> value{0};           // the number shown
  rt::ReactiveValue<std::string> valueString;  // shown instead with isOtherType
  bool isOtherType = false;
  float timeChange = 0;  // seconds a count takes in format i; 0 or less: no count
  FormatValue format = FormatValue::i;
  float timeTick = 0.05f;  // seconds between two counting steps
  rt::Ref<rt::Text> text;  // the own object's Text, taken on activation

  // The first HTextValue (inactive ones included, no scene filter) named `nameText` exactly, or
  // nullptr, silently.
  static HTextValue* FindText(const std::string& nameText);

  // Counts the label from `old` to `cur` (format i only), stopping a count in progress.
  void AnimationValue(float old, float cur);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void ShowNumber(float previous, float current);
  void Write(const std::string& shown);

  rt::DisposableBag dis;       // this activation's subscriptions
  rt::DisposableBag disAnima;  // the running count
};
