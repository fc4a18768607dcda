// The `illusions` program: its command line, the parts it is made of, then the run. A build
// without the test harness (ILLUSIONS_HARNESS off) or the ad simulators (ILLUSIONS_AD_SIMULATORS
// off) leaves them out here and nowhere else.

#include "app/AppHooks.h"
#include "app/AppTypes.h"
#include "app/IllusionExport.h"
#include "platform/ads_sdk/PrimaryAds.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Program.h"
#include "platform/desktop/DesktopPlatform.h"
#if ILLUSIONS_HARNESS
#include "app/SoakChecks.h"
#include "platform/harness/ProgramHarness.h"
#include "platform/harness/Soak.h"
#endif
#if ILLUSIONS_AD_SIMULATORS
#include "platform/ads_sim/SimulatedAds.h"
#endif

int main(int argc, char** argv) {
  rt::ProgramOptions options;
  if (auto exitCode = rt::ParseCommandLine(argc, argv, options)) return *exitCode;
  RegisterAppTypes();
  InstallAppHooks();

  rt::DesktopPlatform platform;
  rt::ProgramParts parts{.platform = &platform, .makeExportDriver = IllusionExport::Start};
#if ILLUSIONS_HARNESS
  rt::ProgramHarness harness;
  parts.harness = &harness;
  if (options.soakSeconds) AddSoakChecks(rt::Soak::AddCheck, rt::Soak::AllowErrorLines);
#endif
  if (options.exportLoop) {
    rt::adsdk::InstallNoNetworks();  // an exported loop shows no advertisement
  } else {
#if ILLUSIONS_AD_SIMULATORS
    parts.installAds = rt::adsim::Install;
#endif
  }
  return rt::RunProgram(options, std::move(parts));
}
