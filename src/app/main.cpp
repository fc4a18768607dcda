// The `illusions` program: its command line, then the run.

#include "app/AppTypes.h"
#include "app/SoakChecks.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Program.h"

int main(int argc, char** argv) {
  rt::ProgramOptions options;
  if (auto exitCode = rt::ParseCommandLine(argc, argv, options)) return *exitCode;
  RegisterAppTypes();
  if (options.soakSeconds) RegisterSoakChecks();
  return rt::RunProgram(options);
}
