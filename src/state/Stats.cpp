#include "state/Stats.h"

#include "platform/launch/Launch.h"
#include "util/Inst.h"

rt::Ref<Stats> Stats::_inst;

Stats* Stats::Inst() { return inst::InLoadedScene(_inst); }

void Stats::OnCreate() {
  // --test-mode turns the authored asset's test mode on for this run (the asset itself is shared
  // and read-only, so the component takes a copy).
  if (!rt::Launch::Current().testMode || (stats && stats->isTestMode)) return;
  auto copy = std::make_shared<StatsBase>(stats ? *stats : StatsBase{});
  copy->isTestMode = true;
  stats = std::move(copy);
}

void Stats::OnFirstFrame() {
  if (Inst() == this)
    GetWorld().DontDestroyOnLoad(Owner());
  else
    Owner().Destroy();
}
