#include "platform/ui/UiTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFields.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

namespace rt {

void RegisterUiTypes() {
  RegisterOnce([] {
    DescribeSliderFields();
    DescribeToggleFields();
    RegisterComponent<Button>("Button").Base<Selectable>();
    // A trigger has no authored fields; a copy starts without subscribers.
    RegisterComponent<PointerDownTrigger>("PointerDownTrigger");
    RegisterComponent<PointerUpTrigger>("PointerUpTrigger");
    RegisterComponent<PointerClickTrigger>("PointerClickTrigger");
    RegisterComponent<BeginDragTrigger>("BeginDragTrigger");
    RegisterComponent<DragTrigger>("DragTrigger");
    RegisterComponent<EndDragTrigger>("EndDragTrigger");
    RegisterRecord<ColorTint>("ColorTint")
        .Field("normal", &ColorTint::normal)
        .Field("pressed", &ColorTint::pressed)
        .Field("disabled", &ColorTint::disabled);
    RegisterComponent<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors);
    RegisterEnum<Slider::Direction>("SliderDirection")
        .Value("LeftToRight", Slider::Direction::LeftToRight)
        .Value("RightToLeft", Slider::Direction::RightToLeft)
        .Value("BottomToTop", Slider::Direction::BottomToTop)
        .Value("TopToBottom", Slider::Direction::TopToBottom);
    RegisterEnum<Image::Type>("ImageType")
        .Value("Simple", Image::Type::Simple)
        .Value("Sliced", Image::Type::Sliced)
        .Value("Filled", Image::Type::Filled);
    RegisterEnum<Image::FillMethod>("FillMethod")
        .Value("Horizontal", Image::FillMethod::Horizontal)
        .Value("Radial360", Image::FillMethod::Radial360);
    RegisterEnum<Image::FillOrigin>("FillOrigin")
        .Value("Bottom", Image::FillOrigin::Bottom)
        .Value("Right", Image::FillOrigin::Right)
        .Value("Top", Image::FillOrigin::Top)
        .Value("Left", Image::FillOrigin::Left);
    RegisterEnum<TextAnchor>("TextAnchor")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
    RegisterEnum<Text::Style>("FontStyle")
        .Value("Normal", Text::Style::Normal)
        .Value("Bold", Text::Style::Bold);
    // Every setter keeps the anchored positions below it, and the anchored position is registered last,
    // so a file's (or an original's) anchored position wins whatever order the fields are applied in.
    RegisterComponent<UiRect>("UiRect")
        .Property("anchorMin", &UiRect::AnchorMin, &UiRect::SetAnchorMin)
        .Property("anchorMax", &UiRect::AnchorMax, &UiRect::SetAnchorMax)
        .Property("pivot", &UiRect::Pivot, &UiRect::SetPivot)
        .Property("sizeDelta", &UiRect::SizeDelta, &UiRect::SetSizeDelta)
        .Property("anchoredPosition", &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition);
    RegisterComponent<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    RegisterComponent<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
    RegisterComponent<UiGroup>("UiGroup")
        .Property("alpha", &UiGroup::Alpha, &UiGroup::SetAlpha)
        .Field("interactable", &UiGroup::interactable)
        .Field("blocksRaycasts", &UiGroup::blocksRaycasts);
    RegisterComponent<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    RegisterComponent<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
    RegisterComponent<Text>("Text")
        .Base<Graphic>()
        .Property("text", &Text::GetText, [](Text& t, std::string s) { t.SetText(std::move(s)); })
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing);
  });
}

}  // namespace rt
