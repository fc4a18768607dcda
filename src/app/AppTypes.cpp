#include "app/AppTypes.h"

#include "ads/AdsTypes.h"
#include "app/AnimationLoading.h"
#include "app/ChooseScreen.h"
#include "app/CoinCounter.h"
#include "app/FpsVisibility.h"
#include "app/LoadScreen.h"
#include "app/LocalizeText.h"
#include "app/PolicyAccept.h"
#include "app/ShareLoop.h"
#include "app/StartScreen.h"
#include "audio/AppAudioTypes.h"
#include "illusions/IllusionsTypes.h"
#include "kit/KitTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTypes.h"
#include "pool/PoolTypes.h"
#include "state/StateTypes.h"

void RegisterAppTypes() {
  rt::RegisterTweenTypes();
  rt::RegisterUiTypes();
  rt::RegisterAudioTypes();
  RegisterStateTypes();
  RegisterAppAudioTypes();
  RegisterKitTypes();
  RegisterPoolTypes();
  RegisterAdsTypes();
  RegisterIllusionsTypes();
  rt::RegisterOnce([] {
    rt::RegisterComponent<LocalizeText>("LocalizeText").Field("text_ru", &LocalizeText::text_ru);
    rt::RegisterComponent<ChooseScreen>("ChooseScreen");
    rt::RegisterComponent<ShareLoop>("ShareLoop");
    rt::RegisterComponent<PolicyAccept>("PolicyAccept")
        .Field("path", &PolicyAccept::path)
        .Field("policyTemplate", &PolicyAccept::policyTemplate);
    rt::RegisterComponent<FpsVisibility>("FpsVisibility");
    rt::RegisterRecord<AnimationLoading::Oval>("Oval")
        .Field("img", &AnimationLoading::Oval::img)
        .Field("speed", &AnimationLoading::Oval::speed);
    rt::RegisterComponent<AnimationLoading>("AnimationLoading")
        .Field("images", &AnimationLoading::images)
        .Field("sinCosV2", &AnimationLoading::sinCosV2)
        .Field("sizeCircle", &AnimationLoading::sizeCircle);
    rt::RegisterComponent<LoadScreen>("LoadScreen")
        .Field("loadProgressImage", &LoadScreen::loadProgressImage)
        .Field("sceneLoadName", &LoadScreen::sceneLoadName)
        .Field("timeLoading", &LoadScreen::timeLoading)
        .Field("isCanLoad", &LoadScreen::isCanLoad);
    rt::RegisterComponent<StartScreen>("StartScreen")
        .Field("screenGroup", &StartScreen::screenGroup)
        .Field("mainCanvasRect", &StartScreen::mainCanvasRect)
        .Field("infoTemplate", &StartScreen::infoTemplate)
        .Field("isFakeLoading", &StartScreen::isFakeLoading)
        .Field("adsButton", &StartScreen::adsButton);
    rt::RegisterComponent<CoinCounter>("CoinCounter")
        .Field("nameText", &CoinCounter::nameText)
        .Field("namePool", &CoinCounter::namePool)
        .Field("origin", &CoinCounter::origin)
        .Field("target", &CoinCounter::target)
        .Field("burstCount", &CoinCounter::burstCount)
        .Field("flySeconds", &CoinCounter::flySeconds)
        .Field("staggerSeconds", &CoinCounter::staggerSeconds)
        .Field("spread", &CoinCounter::spread);
  });
}
