// The `illusions` program: its command line, then the run.

#include "platform/app/CommandLine.h"
#include "platform/app/Program.h"

int main(int argc, char** argv) {
  rt::ProgramOptions options;
  if (auto exitCode = rt::ParseCommandLine(argc, argv, options)) return *exitCode;
  return rt::RunProgram(options);
}
