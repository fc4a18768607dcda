#include "app/FpsVisibility.h"

#include "platform/launch/Launch.h"
#include "state/Stats.h"

void FpsVisibility::OnCreate() {
  const Stats* stats = Stats::Inst();
  const bool testMode = stats && stats->stats && stats->stats->isTestMode;
  if (!testMode && !rt::Launch::Current().showFps) Owner().SetActive(false);
}
