#pragma once
// Laying out a text in a rectangle: markup, line breaks, wrapping, alignment.
//
// Markup (when rich text is on): "<b>" ... "</b>" makes the enclosed characters bold; the markers
// nest, and a marker without its partner is shown as written, as are other tags. '\n' (and "\r\n")
// breaks the line. With wrapping, lines break at spaces so that they fit the rectangle's width (the
// spaces at a break are dropped); a word longer than the width breaks between characters. Lines
// that do not fit the rectangle's height are still laid out (and drawn) below it.
//
// Units are canvas units: the faces are measured at the font size itself, so a layout does not
// depend on the window size.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace rt {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A piece of text with one style.
struct StyledSpan {
  std::string text;
  bool bold = false;
  friend bool operator==(const StyledSpan&, const StyledSpan&) = default;
};

// Splits markup into spans (adjacent spans differ in style). Without rich text, or for text without
// markers, one span of `bold`.
std::vector<StyledSpan> ParseBoldMarkup(std::string_view text, bool richText, bool bold);

struct TextLayoutSettings {
  FontPtr font;       // nullptr: Font::Default()
  int fontSize = 14;  // canvas units; at least 1
  bool bold = false;  // the whole text's base style
  bool richText = true;
  bool wrap = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;  // multiplies the face's line skip
};

struct TextLayout {
  struct Run {
    std::string text;  // markup removed
    bool bold;
    RectF box;  // rectangle-local: the run's raster box (width = advance, height = face height)
  };
  struct Line {
    float width = 0;        // sum of the runs' advances
    float baseline = 0;     // rectangle-local y of the baseline
    std::vector<int> runs;  // indices into `runs`, left to right
  };
  std::vector<Run> runs;
  std::vector<Line> lines;
  glm::vec2 preferredSize{0, 0};  // widest line, and the height of all lines
  bool ok = false;                // false when the font could not be found (nothing laid out)
};

TextLayout LayOutText(std::string_view text, const TextLayoutSettings& settings, const RectF& rect);

}  // namespace rt
