#include "ads/AdsTypes.h"

#include "ads/AdmobController.h"
#include "ads/AdsBannerDestroy.h"
#include "ads/HAdsPopup.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void RegisterAdsTypes() {
  rt::RegisterOnce([] {
    using Ads::AdmobController;
    rt::RegisterComponent<AdmobController>("AdmobController")
        .Field("bannerId", &AdmobController::bannerId)
        .Field("interId", &AdmobController::interId)
        .Field("rewardId", &AdmobController::rewardId)
        .Field("secondaryAdsId", &AdmobController::secondaryAdsId)
        .Field("timeoutAds", &AdmobController::timeoutAds)
        .Field("delayAfterRewardAds", &AdmobController::delayAfterRewardAds)
        .Field("admobBannerWaitTime", &AdmobController::admobBannerWaitTime)
        .Field("firstDelayNoShowAds", &AdmobController::firstDelayNoShowAds)
        .Field("isFirstLaunch", &AdmobController::isFirstLaunch)
        .Field("timeout", &AdmobController::timeout);
    rt::RegisterComponent<HAdsPopup>("HAdsPopup")
        .Field("messageText", &HAdsPopup::messageText)
        .Field("yesButton", &HAdsPopup::yesButton)
        .Field("noButton", &HAdsPopup::noButton);
    rt::RegisterComponent<AdsBannerDestroy>("AdsBannerDestroy")
        .Field("isDestroy", &AdsBannerDestroy::isDestroy);
  });
}
