#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

constexpr std::string_view kOpen = "<b>", kClose = "</b>";

struct Glyph {
  std::string_view utf8;  // one code point
  bool bold;
};

bool IsSpace(std::string_view g) { return g == " " || g == "\t"; }

std::size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte stands alone
}

}  // namespace

std::vector<StyledSpan> ParseBoldMarkup(std::string_view text, bool richText, bool bold) {
  // Marker positions and whether each found its partner.
  struct Marker {
    std::size_t at;
    bool open;
    bool matched = false;
  };
  std::vector<Marker> markers;
  if (richText)
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text.compare(i, kOpen.size(), kOpen) == 0)
        markers.push_back({i, true});
      else if (text.compare(i, kClose.size(), kClose) == 0)
        markers.push_back({i, false});
    }
  std::vector<std::size_t> open;
  for (std::size_t m = 0; m < markers.size(); ++m) {
    if (markers[m].open) {
      open.push_back(m);
    } else if (!open.empty()) {
      markers[open.back()].matched = markers[m].matched = true;
      open.pop_back();
    }
  }

  std::vector<StyledSpan> spans;
  auto append = [&](std::string_view piece, bool b) {
    if (piece.empty()) return;
    if (!spans.empty() && spans.back().bold == b)
      spans.back().text += piece;
    else
      spans.push_back({std::string(piece), b});
  };
  int depth = 0;
  std::size_t from = 0;
  for (const Marker& m : markers) {
    if (!m.matched) continue;
    append(text.substr(from, m.at - from), bold || depth > 0);
    depth += m.open ? 1 : -1;
    from = m.at + (m.open ? kOpen.size() : kClose.size());
  }
  append(text.substr(from), bold || depth > 0);
  return spans;
}

TextLayout LayOutText(std::string_view text, const TextLayoutSettings& settings, const RectF& rect) {
  TextLayout layout;
  const FontPtr font = settings.font ? settings.font : Font::Default();
  if (!font) return layout;
  const int size = std::max(settings.fontSize, 1);
  const FontFace* faces[2] = {FontFace::Get(font->RegularFile(), size),
                              FontFace::Get(font->BoldFile(), size)};
  if (!faces[0] || !faces[1]) return layout;
  layout.ok = true;

  const std::vector<StyledSpan> spans = ParseBoldMarkup(text, settings.richText, settings.bold);
  std::vector<Glyph> glyphs;
  for (const StyledSpan& s : spans)
    for (std::size_t i = 0; i < s.text.size();) {
      const std::size_t n =
          std::min(CodePointLength(static_cast<unsigned char>(s.text[i])), s.text.size() - i);
      glyphs.push_back({std::string_view(s.text).substr(i, n), s.bold});
      i += n;
    }

  // Width of glyphs [from, to), measured run by run (a run: adjacent glyphs of one style).
  auto width = [&](std::size_t from, std::size_t to) {
    float w = 0;
    while (from < to) {
      std::size_t end = from;
      std::string run;
      while (end < to && glyphs[end].bold == glyphs[from].bold) run += glyphs[end++].utf8;
      w += static_cast<float>(faces[glyphs[from].bold]->Width(run));
      from = end;
    }
    return w;
  };

  // Break into lines of glyph ranges.
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  const float maxWidth = rect.width;
  std::size_t paragraph = 0;
  while (paragraph <= glyphs.size()) {
    std::size_t end = paragraph;
    while (end < glyphs.size() && glyphs[end].utf8 != "\n") ++end;
    std::size_t lineEnd = end;
    if (lineEnd > paragraph && glyphs[lineEnd - 1].utf8 == "\r") --lineEnd;

    std::size_t lineStart = paragraph, i = paragraph;
    std::size_t lastFit = paragraph;  // end of the content that fits so far (spaces excluded)
    while (settings.wrap && i < lineEnd) {
      // The next word [i, w), after the spaces [i, wordStart).
      std::size_t wordStart = i;
      while (wordStart < lineEnd && IsSpace(glyphs[wordStart].utf8)) ++wordStart;
      std::size_t w = wordStart;
      while (w < lineEnd && !IsSpace(glyphs[w].utf8)) ++w;
      if (w == wordStart) break;  // only spaces remain
      if (width(lineStart, w) <= maxWidth) {
        lastFit = i = w;
        continue;
      }
      if (lastFit > lineStart) {  // break before this word, dropping the spaces
        lines.emplace_back(lineStart, lastFit);
        lineStart = lastFit = i = wordStart;
        continue;
      }
      // The word alone is wider than the line: break it between characters (at least one each).
      std::size_t cut = wordStart + 1;
      while (cut < w && width(lineStart, cut + 1) <= maxWidth) ++cut;
      lines.emplace_back(lineStart, cut);
      lineStart = lastFit = i = cut;
    }
    lines.emplace_back(lineStart, lineEnd);
    if (end >= glyphs.size()) break;
    paragraph = end + 1;
  }
  if (glyphs.empty()) lines.clear();

  // Place lines and runs.
  const FontFace& regular = *faces[0];
  const float lineHeight = static_cast<float>(regular.LineSkip()) * settings.lineSpacing;
  const float total = lines.empty() ? 0
                                    : static_cast<float>(regular.Ascent() - regular.Descent()) +
                                          lineHeight * static_cast<float>(lines.size() - 1);
  const int align = static_cast<int>(settings.alignment);
  const int row = align / 3, column = align % 3;
  const float top = row == 0   ? rect.y + rect.height
                    : row == 1 ? rect.y + (rect.height + total) / 2
                               : rect.y + total;
  float widest = 0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    TextLayout::Line line;
    line.baseline = top - static_cast<float>(regular.Ascent()) - lineHeight * static_cast<float>(l);
    std::vector<TextLayout::Run> runs;
    for (std::size_t g = lines[l].first; g < lines[l].second;) {
      std::size_t end = g;
      std::string run;
      while (end < lines[l].second && glyphs[end].bold == glyphs[g].bold) run += glyphs[end++].utf8;
      const FontFace& face = *faces[glyphs[g].bold];
      const float w = static_cast<float>(face.Width(run));
      const float boxTop = line.baseline + static_cast<float>(face.Ascent());
      runs.push_back(
          {std::move(run),
           glyphs[g].bold,
           {line.width, boxTop - static_cast<float>(face.Height()), w, static_cast<float>(face.Height())}});
      line.width += w;
      g = end;
    }
    const float x0 = column == 0   ? rect.x
                     : column == 1 ? rect.x + (rect.width - line.width) / 2
                                   : rect.x + rect.width - line.width;
    for (auto& r : runs) {
      r.box.x += x0;
      line.runs.push_back(static_cast<int>(layout.runs.size()));
      layout.runs.push_back(std::move(r));
    }
    widest = std::max(widest, line.width);
    layout.lines.push_back(std::move(line));
  }
  layout.preferredSize = {widest, total};
  return layout;
}

}  // namespace rt
