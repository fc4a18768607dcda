#pragma once
// The program's test harness: what --script, --soak and a headless run with nothing to do (the
// built-in tour) drive the app with. The program is handed one (platform/app/RunDriver.h); a
// store build leaves it out.
//
//   rt::ProgramHarness harness;
//   rt::RunProgram(options, {.platform = &platform, .harness = &harness});

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/app/Program.h"
#include "platform/app/RunDriver.h"
#include "platform/harness/Script.h"

namespace rt {

class ProgramHarness final : public Harness {
 public:
  bool Prepare(const ProgramOptions& options, std::string& error) override;
  bool PrepareTour(const std::filesystem::path& assetDir, const std::string& scene,
                   std::string& error) override;
  std::unique_ptr<RunDriver> Start(const DriverContext& context) override;

 private:
  std::optional<Script> script_;
  bool endsWithScript_ = true;        // a finished script ends the run (not when a limit was given)
  std::filesystem::path tourFolder_;  // the tour's screenshots; empty for other scripts
  std::optional<double> soakSeconds_;
  std::uint64_t soakSeed_ = 0;
  std::string soakAdsProfile_;
};

}  // namespace rt
