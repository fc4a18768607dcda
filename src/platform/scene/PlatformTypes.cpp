// The run time's own component types as scene files author them: camera and canvas, UI rectangles,
// graphics, groups, the platform controls and audio sources. Field names follow the component's
// members; state kept behind setters (clamped values, rectangle layout, a toggle's state) is
// authored through the setter, so a file cannot put a component into a state code could not.

#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

namespace rt {

namespace {

// Adapts a const member getter to the callable Property takes. The lambda has no declared return
// type, so a getter that returns a const reference still hands out a copy of the value.
template <class T, class V>
auto Getter(V (T::*get)() const) {
  return [get](const T& t) { return (t.*get)(); };
}
// Deduces only from a member that takes exactly one argument and returns void. A setter with a
// second parameter, even a defaulted one, does not match, so those properties spell out a lambda.
// V keeps the setter's own parameter type: a by-value argument is moved on, while a const
// reference stays one and nothing is moved from.
template <class T, class V>
auto Setter(void (T::*set)(V)) {
  return [set](T& t, V v) { (t.*set)(std::move(v)); };
}

}  // namespace

// The string is the name a scene file gives in a component's "type". It is looked up as spelled
// here, so changing it breaks files that use it.
RT_COMPONENT(Camera, "Camera")
    .Field("orthographicSize", &Camera::orthographicSize)
    .Field("backgroundColor", &Camera::backgroundColor);
RT_COMPONENT(Canvas, "Canvas").Field("sortingOrder", &Canvas::sortingOrder);

// The value type is written out for each property, so the type read from the file does not hang on
// whether the accessors use values or references.
RT_COMPONENT(UiRect, "UiRect")
    .Property<glm::vec2>("anchorMin", Getter(&UiRect::AnchorMin), Setter(&UiRect::SetAnchorMin))
    .Property<glm::vec2>("anchorMax", Getter(&UiRect::AnchorMax), Setter(&UiRect::SetAnchorMax))
    .Property<glm::vec2>("pivot", Getter(&UiRect::Pivot), Setter(&UiRect::SetPivot))
    .Property<glm::vec2>("sizeDelta", Getter(&UiRect::SizeDelta), Setter(&UiRect::SetSizeDelta))
    .Property<glm::vec2>("anchoredPosition", Getter(&UiRect::AnchoredPosition),
                         Setter(&UiRect::SetAnchoredPosition));

// Image and Text below take these two fields over through Base<Graphic>, so a change here changes
// what both accept.
RT_COMPONENT(Graphic, "Graphic")
    .Field("color", &Graphic::color)
    .Field("raycastTarget", &Graphic::raycastTarget);

RT_ENUM(Image::Type, "ImageType")
    .Value("Simple", Image::Type::Simple)
    .Value("Sliced", Image::Type::Sliced)
    .Value("Filled", Image::Type::Filled);
RT_ENUM(Image::FillMethod, "FillMethod")
    .Value("Horizontal", Image::FillMethod::Horizontal)
    .Value("Radial360", Image::FillMethod::Radial360);
RT_ENUM(Image::FillOrigin, "FillOrigin")
    .Value("Bottom", Image::FillOrigin::Bottom)
    .Value("Right", Image::FillOrigin::Right)
    .Value("Top", Image::FillOrigin::Top)
    .Value("Left", Image::FillOrigin::Left);
// The member `type` is authored as "imageType" because "type" in a component's JSON already names
// the component type. fillAmount goes through its setter, the other fields straight into their
// members.
RT_COMPONENT(Image, "Image")
    .Base<Graphic>()
    .Field("sprite", &Image::sprite)
    .Field("imageType", &Image::type)
    .Field("preserveAspect", &Image::preserveAspect)
    .Field("fillCenter", &Image::fillCenter)
    .Field("fillMethod", &Image::fillMethod)
    .Field("fillOrigin", &Image::fillOrigin)
    .Field("fillClockwise", &Image::fillClockwise)
    .Property<float>("fillAmount", Getter(&Image::FillAmount), Setter(&Image::SetFillAmount));

RT_ENUM(Text::Style, "FontStyle").Value("Normal", Text::Style::Normal).Value("Bold", Text::Style::Bold);
RT_ENUM(TextAnchor, "TextAnchor")
    .Value("UpperLeft", TextAnchor::UpperLeft)
    .Value("UpperCenter", TextAnchor::UpperCenter)
    .Value("UpperRight", TextAnchor::UpperRight)
    .Value("MiddleLeft", TextAnchor::MiddleLeft)
    .Value("MiddleCenter", TextAnchor::MiddleCenter)
    .Value("MiddleRight", TextAnchor::MiddleRight)
    .Value("LowerLeft", TextAnchor::LowerLeft)
    .Value("LowerCenter", TextAnchor::LowerCenter)
    .Value("LowerRight", TextAnchor::LowerRight);
// The getter for "text" is a lambda whose return type decays, so it yields a string of its own, as
// Getter would.
RT_COMPONENT(Text, "Text")
    .Base<Graphic>()
    .Property<std::string>(
        "text", [](const Text& t) { return t.GetText(); }, Setter(&Text::SetText))
    .Field("font", &Text::font)
    .Field("fontSize", &Text::fontSize)
    .Field("fontStyle", &Text::fontStyle)
    .Field("alignment", &Text::alignment)
    .Field("wrap", &Text::wrap)
    .Field("richText", &Text::richText)
    .Field("lineSpacing", &Text::lineSpacing);

RT_COMPONENT(UiGroup, "UiGroup")
    .Property<float>("alpha", Getter(&UiGroup::Alpha), Setter(&UiGroup::SetAlpha))
    .Field("interactable", &UiGroup::interactable)
    .Field("blocksRaycasts", &UiGroup::blocksRaycasts);

// A record is a plain value nested in a component, not a component itself; Selectable below holds
// one as "colors".
RT_RECORD(ColorTint, "ColorTint")
    .Field("normal", &ColorTint::normal)
    .Field("pressed", &ColorTint::pressed)
    .Field("disabled", &ColorTint::disabled);
RT_COMPONENT(Selectable, "Selectable")
    .Field("interactable", &Selectable::interactable)
    .Field("targetGraphic", &Selectable::targetGraphic)
    .Field("colors", &Selectable::colors);
// Adds no fields of its own; a Button is authored entirely with those of Selectable.
RT_COMPONENT(Button, "Button").Base<Selectable>();
// SetIsOn takes a Notify argument, so Setter cannot wrap it. Passing Notify::No sets the authored
// state without asking for a change notification during the load.
RT_COMPONENT(Toggle, "Toggle")
    .Base<Selectable>()
    .Field("graphic", &Toggle::graphic)
    .Property<bool>("isOn", Getter(&Toggle::IsOn), [](Toggle& t, bool on) { t.SetIsOn(on, Notify::No); });
RT_ENUM(Slider::Direction, "SliderDirection")
    .Value("LeftToRight", Slider::Direction::LeftToRight)
    .Value("RightToLeft", Slider::Direction::RightToLeft)
    .Value("BottomToTop", Slider::Direction::BottomToTop)
    .Value("TopToBottom", Slider::Direction::TopToBottom);
// As with the toggle, the value is set with Notify::No, so loading a slider does not count as a
// user moving it. The range, direction and wholeNumbers are plain members.
RT_COMPONENT(Slider, "Slider")
    .Base<Selectable>()
    .Field("fillRect", &Slider::fillRect)
    .Field("handleRect", &Slider::handleRect)
    .Field("direction", &Slider::direction)
    .Field("minValue", &Slider::minValue)
    .Field("maxValue", &Slider::maxValue)
    .Field("wholeNumbers", &Slider::wholeNumbers)
    .Property<float>("value", Getter(&Slider::Value), [](Slider& s, float v) { s.SetValue(v, Notify::No); });

// Clip, loop, mute and volume go through the setters, so the source can react to them;
// playOnActivate is a plain member.
RT_COMPONENT(AudioSource, "AudioSource")
    .Property<AudioClipPtr>(
        "clip", [](const AudioSource& a) { return a.Clip(); }, Setter(&AudioSource::SetClip))
    .Field("playOnActivate", &AudioSource::playOnActivate)
    .Property<bool>("loop", Getter(&AudioSource::Loop), Setter(&AudioSource::SetLoop))
    .Property<bool>("mute", Getter(&AudioSource::Mute), Setter(&AudioSource::SetMute))
    .Property<float>("volume", Getter(&AudioSource::Volume), Setter(&AudioSource::SetVolume));

}  // namespace rt
