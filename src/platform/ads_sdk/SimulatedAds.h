#pragma once
// The two simulated ad networks installed by default (PrimaryAds.h, SecondaryAds.h). What they do
// is set by the current ads profile (AdsProfile.h), read when each operation starts; they show
// themselves through AdSimHost. The primary one calls its banner and rewarded handlers on its own
// thread (NetworkThread), the secondary one calls everything on the main thread.

#include <memory>

#include "platform/ads_sdk/PrimaryAds.h"
#include "platform/ads_sdk/SecondaryAds.h"

namespace rt::ads {

std::unique_ptr<PrimaryNetwork> MakeSimulatedPrimary();
std::unique_ptr<SecondaryNetwork> MakeSimulatedSecondary();

// Whether a draw with this probability succeeds; 0 and 1 decide without drawing, so profiles
// without chance leave the global random sequence alone.
bool DrawChance(float probability);

}  // namespace rt::ads
