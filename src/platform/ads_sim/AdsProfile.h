#pragma once
// What the simulated ad networks do, per network and ad kind: how often a load fills, how long it
// takes, how often a show fails to start, and what the simulated user does with a shown ad.
//
// A profile is a JSON file (--ads FILE); every field is optional and takes the built-in default
// (everything fills within a second, the user watches to the end):
//   {"primary":   {"banner": {...}, "interstitial": {...}, "rewarded": {...}},
//    "secondary": {"initializes": true, "initSeconds": 0.5, "banner": {...}, ...}}
// and each ad kind:
//   {"fill": 0..1, "loadSeconds": >= 0, "showFailure": 0..1, "viewer": "watch"|"skip"|"user",
//    "seconds": > 0}
// viewer: "watch" waits for the end of the countdown (a rewarded ad is earned) and closes; "skip"
// closes after a second; "user" leaves the ad on screen until its close control is tapped.
// Unknown fields and wrong values are errors located by JSON pointer.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace rt::adsim {

enum class Viewer { Watch, Skip, User };

struct AdKindProfile {
  float fill = 1;         // probability that a load finds an advertisement
  float loadSeconds = 1;  // real seconds a load takes, filled or not
  float showFailure = 0;  // probability that a show cannot start
  Viewer viewer = Viewer::Watch;
  float seconds = 5;  // length of a shown advertisement (its countdown)
};

struct NetworkProfile {
  bool initializes = true;  // the secondary network's initialisation succeeds
  float initSeconds = 0.5f;
  AdKindProfile banner;
  AdKindProfile interstitial;
  AdKindProfile rewarded;
};

struct AdsProfile {
  NetworkProfile primary;
  NetworkProfile secondary;
};

// Reads a profile; on failure `error` is "FILE: /json/pointer: what is wrong".
std::optional<AdsProfile> LoadAdsProfile(const std::filesystem::path& file, std::string& error);
// The same from parsed JSON; `error` is "/json/pointer: what is wrong".
std::optional<AdsProfile> ParseAdsProfile(const nlohmann::json& json, std::string& error);

// The profile the simulators use: the one set (by the program from --ads, or by a test), else the
// defaults. A process-statics reset returns to the defaults.
const AdsProfile& CurrentAdsProfile();
void SetAdsProfile(AdsProfile profile);

}  // namespace rt::adsim
