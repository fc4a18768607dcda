// Installing the simulators, and the --ads argument: a profile file or a profile's bare name.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/ads_sim/AdsProfile.h"
#include "platform/ads_sim/SimulatedAds.h"
#include "platform/core/Assets.h"

namespace rt::adsim {

namespace fs = std::filesystem;

void InstallSimulatedNetworks() {
  adsdk::SetPrimaryNetwork(MakeSimulatedPrimary());
  adsdk::SetSecondaryNetwork(MakeSimulatedSecondary());
}

// The profile is replaced only after it has loaded completely, so every failure returns with the
// previous profile and networks untouched.
bool Install(const std::string& profile, const fs::path& assetDir, std::string& error) {
  if (!profile.empty()) {
    fs::path file = profile;
    std::error_code ec;
    // "offline" is a bare name, but "offline.json" and "ads/offline" are not and are taken as
    // paths only. A regular file that matches the argument as given wins over the one in the asset
    // directory.
    const bool bareName = file.filename() == file && !file.has_extension();
    if (!fs::is_regular_file(file, ec) && bareName) file = assetDir / "ads" / (profile + ".json");
    if (!fs::is_regular_file(file, ec)) {
      const auto names = Assets::JsonNames(assetDir / "ads");
      error = fmt::format("no such file: {} (profiles by name: {})", profile,
                          names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", ")));
      return false;
    }
    auto loaded = LoadAdsProfile(file, error);
    if (!loaded) return false;
    SetAdsProfile(*loaded);
  }
  InstallSimulatedNetworks();
  return true;
}

}  // namespace rt::adsim
