// The installed ad networks and the names of the secondary network's codes.

#include "platform/ads_sdk/PrimaryAds.h"
#include "platform/ads_sdk/SecondaryAds.h"
#include "platform/ads_sdk/SimulatedAds.h"
#include "platform/core/ProcessStatics.h"

namespace rt::ads {
namespace {

std::unique_ptr<PrimaryNetwork> primary;
std::unique_ptr<SecondaryNetwork> secondary;
const StaticReset reset_([] {
  primary = nullptr;
  secondary = nullptr;
});

}  // namespace

PrimaryNetwork& Primary() {
  if (!primary) primary = MakeSimulatedPrimary();
  return *primary;
}
void SetPrimaryNetwork(std::unique_ptr<PrimaryNetwork> network) { primary = std::move(network); }

SecondaryNetwork& Secondary() {
  if (!secondary) secondary = MakeSimulatedSecondary();
  return *secondary;
}
void SetSecondaryNetwork(std::unique_ptr<SecondaryNetwork> network) { secondary = std::move(network); }

std::string_view NameOf(InitializationError error) {
  switch (error) {
    case InitializationError::Internal:
      return "INTERNAL_ERROR";
    case InitializationError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case InitializationError::AdBlockerDetected:
      return "AD_BLOCKER_DETECTED";
  }
  return "UNKNOWN";
}

std::string_view NameOf(LoadError error) {
  switch (error) {
    case LoadError::Initialize:
      return "INITIALIZE_FAILED";
    case LoadError::Internal:
      return "INTERNAL_ERROR";
    case LoadError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case LoadError::NoFill:
      return "NO_FILL";
    case LoadError::Timeout:
      return "TIMEOUT";
  }
  return "UNKNOWN";
}

std::string_view NameOf(ShowError error) {
  switch (error) {
    case ShowError::NotInitialized:
      return "NOT_INITIALIZED";
    case ShowError::NotReady:
      return "NOT_READY";
    case ShowError::VideoPlayerError:
      return "VIDEO_PLAYER_ERROR";
    case ShowError::NoConnection:
      return "NO_CONNECTION";
    case ShowError::AlreadyShowing:
      return "ALREADY_SHOWING";
    case ShowError::Internal:
      return "INTERNAL_ERROR";
  }
  return "UNKNOWN";
}

std::string_view NameOf(BannerError error) {
  switch (error) {
    case BannerError::Unknown:
      return "UNKNOWN";
    case BannerError::Native:
      return "NATIVE";
    case BannerError::WebView:
      return "WEBVIEW";
    case BannerError::NoFill:
      return "NO_FILL";
  }
  return "UNKNOWN";
}

}  // namespace rt::ads
