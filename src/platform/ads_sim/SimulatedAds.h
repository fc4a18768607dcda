#pragma once
// The two simulated ad networks (platform/ads_sdk/PrimaryAds.h, SecondaryAds.h). What they do is
// set by the current ads profile (AdsProfile.h), read when each operation starts; they show
// themselves through AdSimHost. The primary one calls its banner and rewarded handlers on its own
// thread (NetworkThread), the secondary one calls everything on the main thread.
//
// Nothing installs them by itself: the program does, in its start step (Install below), and so do
// the tests that play advertisements.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads_sdk/PrimaryAds.h"
#include "platform/ads_sdk/SecondaryAds.h"

namespace rt::adsim {

std::unique_ptr<adsdk::PrimaryNetwork> MakeSimulatedPrimary();
std::unique_ptr<adsdk::SecondaryNetwork> MakeSimulatedSecondary();

// Installs both simulators as the process's ad networks, on the current profile.
void InstallSimulatedNetworks();

// The program's step for `--ads PROFILE`: PROFILE is a file, or the bare name of one in
// `assetDir`/ads/ ("offline" for ads/offline.json); empty keeps the built-in profile. Sets the
// profile and installs both simulators; false with `error` ("no profile ...", "FILE: /pointer: ...")
// when the profile cannot be used, and nothing installed.
bool Install(const std::string& profile, const std::filesystem::path& assetDir, std::string& error);

// Whether a draw with this probability succeeds; 0 and 1 decide without drawing, so profiles
// without chance leave the global random sequence alone.
bool DrawChance(float probability);

}  // namespace rt::adsim
