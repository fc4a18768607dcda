// The program on the demo scene: the run time's own program with the demo's components registered,
// run with --assets on the demo's asset folder.

#include "demo/DemoTypes.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Program.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/harness/ProgramHarness.h"

int main(int argc, char** argv) {
  rt::ProgramOptions options;
  if (auto exitCode = rt::ParseCommandLine(argc, argv, options)) return *exitCode;
  demo::RegisterDemoTypes();
  rt::DesktopPlatform platform;
  rt::ProgramHarness harness;
  return rt::RunProgram(options, {.platform = &platform, .harness = &harness});
}
