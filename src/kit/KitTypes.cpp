#include "kit/KitTypes.h"

#include "audio/AppAudioTypes.h"
#include "kit/CustomShapeButton.h"
#include "kit/HAnimator.h"
#include "kit/HAnimatorEvent.h"
#include "kit/HButton.h"
#include "kit/HButtonLock.h"
#include "kit/HButtonSwitch.h"
#include "kit/HPad.h"
#include "kit/HSlider.h"
#include "kit/HStateAnimator.h"
#include "kit/HTextValue.h"
#include "kit/HToast.h"
#include "kit/HToogle.h"
#include "kit/HUIAnimator.h"
#include "kit/Hfps.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFields.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTypes.h"

void RegisterKitTypes() {
  rt::RegisterTweenTypes();
  rt::RegisterUiTypes();
  RegisterAppAudioTypes();
  rt::RegisterOnce([] {
    rt::RegisterEnum<HTextValue::FormatValue>("FormatValue")
        .Value("i", HTextValue::FormatValue::i)
        .Value("f", HTextValue::FormatValue::f)
        .Value("s", HTextValue::FormatValue::s);
    rt::RegisterComponent<HTextValue>("HTextValue")
        .Field("nameText", &HTextValue::nameText)
        .Property(
            "value", [](const HTextValue& t) { return t.value.Value(); },
            [](HTextValue& t, float v) { t.value.Set(v); })
        .Property(
            "valueString", [](const HTextValue& t) { return t.valueString.Value(); },
            [](HTextValue& t, std::string v) { t.valueString.Set(std::move(v)); })
        .Field("isOtherType", &HTextValue::isOtherType)
        .Field("timeChange", &HTextValue::timeChange)
        .Field("format", &HTextValue::format);
    rt::RegisterComponent<HToast>("HToast")
        .Field("canvasGroup", &HToast::canvasGroup)
        .Field("uiText", &HToast::uiText)
        .Field("showTime", &HToast::showTime);
    rt::RegisterEnum<HButtonSwitch::ButtonType>("ButtonType")
        .Value("sound", HButtonSwitch::ButtonType::sound)
        .Value("camera", HButtonSwitch::ButtonType::camera)
        .Value("vibro", HButtonSwitch::ButtonType::vibro)
        .Value("light", HButtonSwitch::ButtonType::light)
        .Value("music", HButtonSwitch::ButtonType::music);
    rt::RegisterComponent<HButtonSwitch>("HButtonSwitch")
        .Field("buttonType", &HButtonSwitch::type)
        .Field("spriteList", &HButtonSwitch::spriteList);
    rt::RegisterComponent<HToogle>("HToogle")
        .Field("nameToggle", &HToogle::nameToggle)
        .Property(
            "isOn", [](const HToogle& t) { return t.isOn.Value(); },
            [](HToogle& t, bool v) { t.isOn.Set(v); })
        .Field("mainImage", &HToogle::mainImage)
        .Field("pickerRect", &HToogle::pickerRect)
        .Field("moveXRange", &HToogle::moveXRange)
        .Field("timeAnimation", &HToogle::timeAnimation)
        .Field("textOnGroup", &HToogle::textOnGroup)
        .Field("textOffGroup", &HToogle::textOffGroup);
    rt::RegisterComponent<HSlider>("HSlider")
        .Field("nameSlider", &HSlider::nameSlider)
        .Field("slider", &HSlider::slider)
        .Property(
            "sliderValue", [](const HSlider& s) { return s.sliderValue.Value(); },
            [](HSlider& s, float v) { s.sliderValue.Set(v); });
    rt::RegisterComponent<CustomShapeButton>("CustomShapeButton");
    rt::RegisterComponent<Hfps>("Hfps");
    rt::RegisterComponent<HButton>("HButton")
        .Field("nameObject", &HButton::nameObject)
        .Field("id", &HButton::id)
        .Field("isAutoChangeState", &HButton::isAutoChangeState)
        .Property(
            "state", [](const HButton& b) { return b.state.Value(); },
            [](HButton& b, int v) { b.state.Set(v); })
        .Field("soundNames", &HButton::soundNames)
        .Field("sprites", &HButton::sprites);
    rt::RegisterEnum<HButtonLock::TypeButtonLock>("TypeButtonLock")
        .Value("openOne", HButtonLock::TypeButtonLock::openOne)
        .Value("openAllChoose", HButtonLock::TypeButtonLock::openAllChoose)
        .Value("openConstantly", HButtonLock::TypeButtonLock::openConstantly);
    rt::RegisterComponent<HButtonLock>("HButtonLock")
        .Base<HButton>()
        .Field("lockImage", &HButtonLock::lockImage)
        .Field("coinObj", &HButtonLock::coinObj)
        .Field("costText", &HButtonLock::costText)
        .Field("typeButton", &HButtonLock::typeButton)
        .Field("typeNum", &HButtonLock::typeNum)
        .Field("idText", &HButtonLock::idText);
    rt::RegisterComponent<HPad>("HPad")
        .Field("padRect", &HPad::padRect)
        .Field("showType", &HPad::showType)
        .Field("hideType", &HPad::hideType)
        .Field("isShowOnActivate", &HPad::isShowOnActivate)
        .Field("timeAnima", &HPad::timeAnima)
        .Field("showV3", &HPad::showV3)
        .Field("hideV3", &HPad::hideV3)
        .Property(
            "isOpen", [](const HPad& p) { return p.isOpen.Value(); },
            [](HPad& p, bool v) { p.isOpen.Set(v); })
        .Property(
            "isShow", [](const HPad& p) { return p.isShow.Value(); },
            [](HPad& p, bool v) { p.isShow.Set(v); });
    rt::RegisterRecord<HUIAnimator::State>("HUIAnimator.State")
        .Field("time", &HUIAnimator::State::time)
        .Field("pos", &HUIAnimator::State::pos)
        .Field("scale", &HUIAnimator::State::scale)
        .Field("color", &HUIAnimator::State::color)
        .Field("ease", &HUIAnimator::State::ease)
        .Field("active", &HUIAnimator::State::active)
        .Field("posWorld", &HUIAnimator::State::posWorld);
    rt::RegisterComponent<HUIAnimator>("HUIAnimator")
        .Field("isDefualt", &HUIAnimator::isDefualt)
        .Field("nameAnimator", &HUIAnimator::nameAnimator)
        .Field("stateList", &HUIAnimator::stateList)
        .Property(
            "state", [](const HUIAnimator& a) { return a.state.Value(); },
            [](HUIAnimator& a, int v) { a.state.Set(v); })
        .Field("image", &HUIAnimator::image)
        .Field("rectTrans", &HUIAnimator::rectTrans);
    rt::RegisterRecord<HAnimator::Frame>("HAnimator.Frame")
        .Field("sprite", &HAnimator::Frame::sprite)
        .Field("timeMin", &HAnimator::Frame::timeMin)
        .Field("timeMax", &HAnimator::Frame::timeMax);
    rt::RegisterComponent<HAnimator>("HAnimator")
        .Field("isBadCutSize", &HAnimator::isBadCutSize)
        .Field("loopCount", &HAnimator::loopCount)
        .Field("image", &HAnimator::image)
        .Field("frameList", &HAnimator::frameList);
    rt::RegisterComponent<HAnimatorEvent>("HAnimatorEvent");
    rt::RegisterRecord<HStateAnimator::State>("HStateAnimator.State")
        .Field("pos", &HStateAnimator::State::pos)
        .Field("rot", &HStateAnimator::State::rot)
        .Field("scale", &HStateAnimator::State::scale);
    rt::RegisterComponent<HStateAnimator>("HStateAnimator")
        .Field("nameObj", &HStateAnimator::nameObj)
        .Field("stateList", &HStateAnimator::stateList)
        .Property(
            "stateValue", [](const HStateAnimator& a) { return a.stateValue.Value(); },
            [](HStateAnimator& a, float v) { a.stateValue.Set(v); });
  });
}
