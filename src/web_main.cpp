// The `illusions` program in the browser: its command line (from the page's query string), the
// parts it is made of, then the run on the page's frame loop. The desktop's is main.cpp.

#include "app/AppHooks.h"
#include "app/AppTypes.h"
#include "app/SoakChecks.h"
#include "platform/ads_sim/NetworkThread.h"
#include "platform/ads_sim/SimulatedAds.h"
#include "platform/app/CommandLine.h"
#include "platform/harness/ProgramHarness.h"
#include "platform/harness/Soak.h"
#include "platform/web/WebPlatform.h"

int main(int argc, char** argv) {
  rt::ProgramOptions options;
  if (auto exitCode = rt::ParseCommandLine(argc, argv, options)) {
    rt::WebPlatform::ReportExit(*exitCode);
    return *exitCode;
  }
  RegisterAppTypes();
  InstallAppHooks();
  // A page has one thread: the primary network's events come from its event loop.
  rt::adsim::NetworkThread::UseEventLoop(rt::WebPlatform::PostToEventLoop);

  static rt::WebPlatform platform;  // both live on after main returns, for the page's frames
  static rt::ProgramHarness harness;
  if (options.soakSeconds) AddSoakChecks(rt::Soak::AddCheck, rt::Soak::AllowErrorLines);
  return rt::WebPlatform::RunInPage(
      options, {.platform = &platform, .harness = &harness, .installAds = rt::adsim::Install});
}
