#pragma once
// How scene files name the UI's asset fields (see the scene file format):
//   a sprite: its asset path without extension, "sprites/button" (assets/sprites/button.png), or null;
//   a font: its family name, "DejaVuSans" (or an alias, Font.h), or null for the default family.
// Include this header wherever a component registers a SpritePtr or FontPtr field.
//
// The UI components' fields in scene files (UiTypes.cpp registers them):
//   UiRect   anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition ([x, y] each). Author the
//            placement as anchoredPosition rather than the object's "position": it is applied
//            against the parent's final rectangle whatever the order of the fields, and copies keep
//            it in their new parent.
//   Canvas   sortingOrder                   Camera  orthographicSize, backgroundColor
//   UiGroup  alpha, interactable, blocksRaycasts
//   Image    color, raycastTarget, sprite, imageType (Simple, Sliced, Filled), preserveAspect,
//            fillCenter, fillMethod (Horizontal, Radial360), fillOrigin (Bottom, Right, Top, Left),
//            fillClockwise, fillAmount
//   Text     color, raycastTarget, text, font, fontSize, fontStyle (Normal, Bold), alignment
//            (UpperLeft ... LowerRight), wrap, richText, lineSpacing

#include "platform/scene/FieldCodec.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

namespace rt {

template <>
struct FieldCodec<SpritePtr> {
  static void Read(const nlohmann::json& value, SpritePtr& field, const FieldReader& reader);
  static nlohmann::json Write(const SpritePtr& field) {
    return field ? nlohmann::json(field->Name()) : nullptr;
  }  // asset path
};

template <>
struct FieldCodec<FontPtr> {
  static void Read(const nlohmann::json& value, FontPtr& field, const FieldReader& reader);
  static nlohmann::json Write(const FontPtr& field) {
    return field ? nlohmann::json(field->Name()) : nullptr;
  }  // asset path
};

}  // namespace rt
