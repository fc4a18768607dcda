#pragma once
// Quits the app when the Back key goes down (Escape on the desktop): the demo scene's way out,
// as the start screen's is in the app.

#include "platform/core/Component.h"

namespace demo {

class QuitOnBack : public rt::Component {
 protected:
  void OnUpdate() override;
};

}  // namespace demo
