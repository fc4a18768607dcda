#pragma once
// A text label drawn in the object's rectangle (see TextLayout.h for markup, wrapping and
// alignment). Texts are rasterised by the renderer once per (run, face, pixel size) and cached.

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace rt {

class Text : public Graphic {
 public:
  enum class Style { Normal, Bold };

  FontPtr font;       // nullptr: the default family (DejaVu Sans)
  int fontSize = 14;  // canvas units
  Style fontStyle = Style::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;      // wrap at the rectangle's width
  bool richText = true;  // honour <b> </b>
  float lineSpacing = 1;

  Text() { raycastTarget = false; }

  const std::string& GetText() const { return text_; }
  void SetText(std::string utf8) { text_ = std::move(utf8); }

  // The layout for the current text, settings and rectangle (recomputed only when one changed).
  const TextLayout& Layout() const;
  // Width and height the text needs: widest line and all lines (with wrapping at the current width).
  glm::vec2 PreferredSize() const { return Layout().preferredSize; }

  void BuildMesh(UiMesh& mesh, float pixelsPerUnit) const override;

 private:
  std::string text_;
  struct Cache {
    std::string text;
    TextLayoutSettings settings;
    RectF rect;
    bool valid = false;
    TextLayout layout;
  };
  mutable Cache cache_;
};

}  // namespace rt
