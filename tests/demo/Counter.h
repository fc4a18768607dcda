#pragma once
// Counts on a game-time timer while active.

#include "platform/core/Component.h"

namespace demo {

class Counter : public rt::Component {
 public:
  double period = 1;  // seconds of game time between counts; 0 counts every frame
  int step = 1;       // added to `count` each period
  int count = 0;      // the authored start value, then the running count

 protected:
  void OnActivate() override;
};

}  // namespace demo
