#pragma once
// The `illusions` command line (CLI11): flags into ProgramOptions, with the checks that make a bad
// flag one clear line and exit 2 before anything starts.

#include <optional>

#include "platform/app/Program.h"

namespace rt {

// Fills `options` from the command line. Returns the exit code when the program should end here
// (0 after --help or --version, 2 after an error line), none when it should run.
std::optional<int> ParseCommandLine(int argc, char** argv, ProgramOptions& options);

}  // namespace rt
