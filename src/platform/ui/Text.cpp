#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/UiRect.h"

namespace rt {
namespace {

bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
  return a.font == b.font && a.fontSize == b.fontSize && a.bold == b.bold && a.richText == b.richText &&
         a.wrap == b.wrap && a.alignment == b.alignment && a.lineSpacing == b.lineSpacing;
}

}  // namespace

const TextLayout& Text::Layout() const {
  TextLayoutSettings settings{font,      fontSize,   fontStyle == Style::Bold, richText, wrap,
                              alignment, lineSpacing};
  const UiRect* rect = Rect();
  const RectF r = rect ? rect->Rect() : RectF{};
  if (!cache_.valid || cache_.text != text_ || !SameSettings(cache_.settings, settings) || cache_.rect != r) {
    cache_.layout = LayOutText(text_, settings, r);
    cache_.text = text_;
    cache_.settings = std::move(settings);
    cache_.rect = r;
    cache_.valid = true;
  }
  return cache_.layout;
}

void Text::BuildMesh(UiMesh& mesh, float pixelsPerUnit) const {
  mesh.Clear();
  if (!Rect() || text_.empty()) return;
  const TextLayout& layout = Layout();
  const FontPtr family = font ? font : Font::Default();
  if (!layout.ok || !family) return;
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelsPerUnit));
  if (pixelSize < 1) return;
  for (const TextLayout::Run& run : layout.runs) {
    if (run.text.empty()) continue;
    TextureSource source;
    source.text = std::make_shared<const TextureSource::TextRun>(
        TextureSource::TextRun{run.text, family->File(run.bold), pixelSize});
    const int part = mesh.AddPart(std::move(source), color);
    mesh.quads.push_back({run.box.Min(), run.box.Max(), {0, 0}, {1, 1}, part});
  }
}

}  // namespace rt
