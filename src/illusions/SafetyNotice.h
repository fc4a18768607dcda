#pragma once
// The notice before the first illusion: who should not watch, what to do when it makes one dizzy.
// Shown over the play screen (the illusion held still under it, the countdown paused, see
// MotionComfort) every time the play screen opens until the viewer taps "notice_accept" once;
// that tap, and nothing else, stores kAcceptKey = 1.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SafetyNotice : public rt::Component {
 public:
  static constexpr const char* kAcceptButton = "notice_accept";
  static constexpr const char* kAcceptKey = "safety_notice";

  rt::Ref<rt::SceneObject> panel;

  bool IsOpen() const;
  static bool Accepted();

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};
