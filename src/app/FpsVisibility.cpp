#include "app/FpsVisibility.h"

#include "platform/app/Launch.h"
#include "platform/scene/TypeRegistry.h"
#include "state/Stats.h"

RT_COMPONENT(FpsVisibility, "FpsVisibility");

void FpsVisibility::OnCreate() {
  const Stats* stats = Stats::Inst();
  const bool testMode = stats && stats->stats && stats->stats->isTestMode;
  if (!testMode && !rt::Launch::Current().showFps) Owner().SetActive(false);
}
