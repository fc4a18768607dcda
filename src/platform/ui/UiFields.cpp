// Scene file descriptions of the UI components, and the codecs of their asset fields.

#include "platform/ui/UiFields.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

namespace rt {

void FieldCodec<SpritePtr>::Read(const nlohmann::json& value, SpritePtr& field, const FieldReader& reader) {
  if (value.is_null()) {
    field = nullptr;
    return;
  }
  if (!value.is_string()) reader.Expected("a sprite's asset path (a string) or null", value);
  std::string error;
  field = Sprites::TryLoad(value.get<std::string>(), reader.AssetDir().string(), error);
  if (!field) reader.Fail(error);
}

void FieldCodec<FontPtr>::Read(const nlohmann::json& value, FontPtr& field, const FieldReader& reader) {
  if (value.is_null()) {
    field = nullptr;
    return;
  }
  if (!value.is_string()) reader.Expected("a font name (a string) or null", value);
  std::string error;
  field = Font::Find(value.get<std::string>(), error);
  if (!field) reader.Fail(error);
}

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
RT_ENUM(Text::Style, "FontStyle").Value("Normal", Text::Style::Normal).Value("Bold", Text::Style::Bold);

// Every setter keeps the anchored positions below it, and the anchored position is registered last,
// so a file's (or an original's) anchored position wins whatever order the fields are applied in.
RT_COMPONENT(UiRect, "UiRect")
    .Property("anchorMin", &UiRect::AnchorMin, &UiRect::SetAnchorMin)
    .Property("anchorMax", &UiRect::AnchorMax, &UiRect::SetAnchorMax)
    .Property("pivot", &UiRect::Pivot, &UiRect::SetPivot)
    .Property("sizeDelta", &UiRect::SizeDelta, &UiRect::SetSizeDelta)
    .Property("anchoredPosition", &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition);
RT_COMPONENT(Canvas, "Canvas").Field("sortingOrder", &Canvas::sortingOrder);
RT_COMPONENT(Camera, "Camera")
    .Field("orthographicSize", &Camera::orthographicSize)
    .Field("backgroundColor", &Camera::backgroundColor);
RT_COMPONENT(UiGroup, "UiGroup")
    .Property("alpha", &UiGroup::Alpha, &UiGroup::SetAlpha)
    .Field("interactable", &UiGroup::interactable)
    .Field("blocksRaycasts", &UiGroup::blocksRaycasts);
RT_COMPONENT(Graphic, "Graphic")
    .Field("color", &Graphic::color)
    .Field("raycastTarget", &Graphic::raycastTarget);
RT_COMPONENT(Image, "Image")
    .Base<Graphic>()
    .Field("sprite", &Image::sprite)
    .Field("imageType", &Image::type)
    .Field("preserveAspect", &Image::preserveAspect)
    .Field("fillCenter", &Image::fillCenter)
    .Field("fillMethod", &Image::fillMethod)
    .Field("fillOrigin", &Image::fillOrigin)
    .Field("fillClockwise", &Image::fillClockwise)
    .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
RT_COMPONENT(Text, "Text")
    .Base<Graphic>()
    .Property("text", &Text::GetText, [](Text& t, std::string s) { t.SetText(std::move(s)); })
    .Field("font", &Text::font)
    .Field("fontSize", &Text::fontSize)
    .Field("fontStyle", &Text::fontStyle)
    .Field("alignment", &Text::alignment)
    .Field("wrap", &Text::wrap)
    .Field("richText", &Text::richText)
    .Field("lineSpacing", &Text::lineSpacing);

}  // namespace rt
