#pragma once
// A frame-rate label: the Text on the same object shows the frames per second, measured over
// periods of just over a quarter second of game time (frames / time of those frames) (so at time scale 0 it
// stops measuring and keeps the last value) and written with "###" (nothing before the first measurement).
// Measuring starts afresh on every activation.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class Text;
}

class Hfps : public rt::Component {
 protected:
  void OnActivate() override;

 private:
  rt::Ref<rt::Text> fpsText;
};
