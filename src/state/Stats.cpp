#include "state/Stats.h"

#include "platform/scene/TypeRegistry.h"
#include "util/Inst.h"

rt::Ref<Stats> Stats::_inst;

Stats* Stats::Inst() { return inst::InLoadedScene(_inst); }

void Stats::OnFirstFrame() {
  if (Inst() == this)
    GetWorld().DontDestroyOnLoad(Owner());
  else
    Owner().Destroy();
}

RT_COMPONENT(Stats, "Stats").Field("stats", &Stats::stats);
