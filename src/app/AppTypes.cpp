#include "app/AppTypes.h"

#include "ads/AdsTypes.h"
#include "app/AnimationLoading.h"
#include "app/LoadScreen.h"
#include "app/StartScreen.h"
#include "audio/AppAudioTypes.h"
#include "kit/KitTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTypes.h"
#include "state/StateTypes.h"

void RegisterAppTypes() {
  rt::RegisterTweenTypes();
  rt::RegisterUiTypes();
  rt::RegisterAudioTypes();
  RegisterStateTypes();
  RegisterAppAudioTypes();
  RegisterKitTypes();
  RegisterAdsTypes();
  rt::RegisterOnce([] {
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
        .Field("isFakeLoading", &StartScreen::isFakeLoading);
  });
}
