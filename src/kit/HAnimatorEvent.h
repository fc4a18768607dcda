#pragma once
// A relay for the scene's animations and controls: SendEvent publishes a name on one process-wide
// stream, `eventAnima`, that any code can listen to. Delivery is synchronous, in call order.

#include <string>

#include "platform/core/Component.h"
#include "platform/rx/EventStream.h"

class HAnimatorEvent : public rt::Component {
 public:
  static rt::EventStream<std::string> eventAnima;

  void SendEvent(const std::string& nameEvent) { eventAnima.Publish(nameEvent); }
};
