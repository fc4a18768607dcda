#pragma once
// Shows its object (the frame-rate label) only in test mode or when the program was started with
// --fps; otherwise the object is deactivated on creation, before the components after this one are
// created. Put it first on the label's object.

#include "platform/core/Component.h"

class FpsVisibility : public rt::Component {
 protected:
  void OnCreate() override;
};
