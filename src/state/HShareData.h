#pragma once
// Message ids meant for MsgBase::id.

#include "platform/core/Component.h"

class HShareData : public rt::Component {
 public:
  static constexpr int MSG_ADD_MOVE = 1001;
  static constexpr int MSG_OFF_PLATFORM = 1002;
  static constexpr int MSG_X_PLAYER_POSITION = 1003;
};
