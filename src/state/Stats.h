#pragma once
// Holds the StatsBase asset for the app; one live instance, kept across scene loads.

#include <memory>

#include "platform/core/Component.h"
#include "state/StatsBase.h"

class Stats : public rt::Component {
 public:
  // The live instance: the first Stats of a loaded scene (inactive ones included), cached.
  static Stats* Inst();

  std::shared_ptr<const StatsBase> stats;

 protected:
  void OnCreate() override;  // applies --test-mode; Stats precedes the objects that read it
  void OnFirstFrame() override;

 private:
  static rt::Ref<Stats> _inst;
};
