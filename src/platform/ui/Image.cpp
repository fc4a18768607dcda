/*
 * Turns an image's rectangle, sprite and colour into quads or triangles for the renderer.
 * BuildMesh clears the mesh and picks a builder by type: one quad, a nine-part grid that keeps the
 * borders' size, or a partly filled shape. The sliced and filled builders fall back to the single
 * quad when there is no border or the fill is complete. Positions are local to the rectangle with
 * y up while v runs down, so each builder pairs the upper edge with the smaller v.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiRect.h"

namespace rt {
namespace {

TextureSource SourceOf(const Sprite* sprite) {
  TextureSource source;
  if (sprite) source.image = sprite->GetTexture();
  return source;
}

// The largest rectangle of the sprite's aspect inside `rect`, placed by the rectangle's pivot.
RectF FitAspect(const RectF& rect, const Sprite* sprite) {
  if (!sprite || sprite->TextureRect().width <= 0 || sprite->TextureRect().height <= 0 || rect.width <= 0 ||
      rect.height <= 0)
    return rect;
  const float aspect = sprite->TextureRect().width / sprite->TextureRect().height;
  // The local origin is the pivot, so -x / width recovers it as a fraction. For a 100 x 100
  // rectangle at (-50, -50) the pivot is 0.5; a 2:1 sprite gets height 50 and y moves by 50 * 0.5
  // to -25, which keeps it centred.
  const glm::vec2 pivot{-rect.x / rect.width, -rect.y / rect.height};
  RectF r = rect;
  if (rect.width / rect.height > aspect) {
    r.width = rect.height * aspect;
    r.x += (rect.width - r.width) * pivot.x;
  } else {
    r.height = rect.width / aspect;
    r.y += (rect.height - r.height) * pivot.y;
  }
  return r;
}

void UvOf(const Sprite* sprite, glm::vec2& uvMin, glm::vec2& uvMax) {
  uvMin = sprite ? sprite->UvMin() : glm::vec2(0, 0);
  uvMax = sprite ? sprite->UvMax() : glm::vec2(1, 1);
}

}  // namespace

void Image::SetFillAmount(float amount) {
  // The clamp below would let NaN through, since its comparisons with NaN are all false.
  if (std::isnan(amount)) return;  // would reach the renderer as NaN vertices
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  if (UiRect* rect = Rect()) rect->SetSize(sprite->NativeSize());
}

void Image::BuildMesh(UiMesh& mesh, float /*pixelsPerUnit*/) const {
  mesh.Clear();
  const UiRect* rect = Rect();
  if (!rect) return;
  const RectF r = rect->Rect();
  switch (type) {
    case Type::Simple:
      BuildSimple(mesh, r, sprite.get(), color, preserveAspect);
      break;
    case Type::Sliced:
      if (sprite)
        BuildSliced(mesh, r, *sprite, color, fillCenter);
      else
        BuildSimple(mesh, r, nullptr, color, false);
      break;
    case Type::Filled:
      BuildFilled(mesh, r, sprite.get(), color, preserveAspect, fillMethod, fillOrigin, fillClockwise,
                  fillAmount_);
      break;
  }
}

void Image::BuildSimple(UiMesh& mesh, const RectF& rect, const Sprite* sprite, Color color,
                        bool preserveAspect) {
  const RectF r = preserveAspect ? FitAspect(rect, sprite) : rect;
  const int part = mesh.AddPart(SourceOf(sprite), color);
  glm::vec2 uvMin, uvMax;
  UvOf(sprite, uvMin, uvMax);
  mesh.quads.push_back({r.Min(), r.Max(), uvMin, uvMax, part});
}

void Image::BuildSliced(UiMesh& mesh, const RectF& rect, const Sprite& sprite, Color color, bool fillCenter) {
  if (!sprite.HasBorder()) return BuildSimple(mesh, rect, &sprite, color, false);
  // At 100 pixels per unit a border pixel is one canvas unit; at 200 it is half of one.
  const float unitsPerPixel = 100 / sprite.PixelsPerUnit();
  glm::vec4 b = sprite.Border() * unitsPerPixel;  // left, bottom, right, top in canvas units
  // Borders wider than the rectangle shrink in proportion instead of overlapping: 30 + 30 in a
  // width of 40 become 20 + 20, and the empty middle column is skipped below.
  if (b.x + b.z > rect.width && b.x + b.z > 0) {
    const float s = rect.width / (b.x + b.z);
    b.x *= s;
    b.z *= s;
  }
  if (b.y + b.w > rect.height && b.y + b.w > 0) {
    const float s = rect.height / (b.y + b.w);
    b.y *= s;
    b.w *= s;
  }
  const float xs[4] = {rect.x, rect.x + b.x, rect.x + rect.width - b.z, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + b.y, rect.y + rect.height - b.w, rect.y + rect.height};

  const RectF t = sprite.TextureRect();
  // The texture side uses the border in unscaled pixels, so shrunken corners still show their
  // whole artwork.
  const glm::vec4 bp = sprite.Border();
  const float tw = static_cast<float>(sprite.GetTexture()->Width());
  const float th = static_cast<float>(sprite.GetTexture()->Height());
  const float us[4] = {t.x / tw, (t.x + bp.x) / tw, (t.x + t.width - bp.z) / tw, (t.x + t.width) / tw};
  // v runs down from the texture's top row, texture y up from its bottom row.
  const float vs[4] = {(th - t.y) / th, (th - t.y - bp.y) / th, (th - t.y - t.height + bp.w) / th,
                       (th - t.y - t.height) / th};

  const int part = mesh.AddPart(SourceOf(&sprite), color);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      // Row j runs upwards, so its upper edge takes vs[j + 1], the smaller v.
      mesh.quads.push_back(
          {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, part});
    }
}

void Image::BuildFilled(UiMesh& mesh, const RectF& rect, const Sprite* sprite, Color color,
                        bool preserveAspect, FillMethod method, FillOrigin origin, bool clockwise,
                        float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  // Nothing is added at zero, so the mesh stays empty.
  if (amount <= 0) return;
  if (amount >= 1) return BuildSimple(mesh, rect, sprite, color, preserveAspect);
  const RectF r = preserveAspect ? FitAspect(rect, sprite) : rect;
  glm::vec2 uvMin, uvMax;
  UvOf(sprite, uvMin, uvMax);
  const int part = mesh.AddPart(SourceOf(sprite), color);

  if (method == FillMethod::Horizontal) {
    // Position and uv are cut by the same share, so the picture is uncovered rather than squeezed:
    // 0.25 of a width of 200 shows 50 units and a quarter of the uv range. Origins other than
    // Right fill from the left.
    const float w = r.width * amount, du = (uvMax.x - uvMin.x) * amount;
    if (origin == FillOrigin::Right)
      mesh.quads.push_back({{r.x + r.width - w, r.y}, r.Max(), {uvMax.x - du, uvMin.y}, uvMax, part});
    else
      mesh.quads.push_back({r.Min(), {r.x + w, r.y + r.height}, uvMin, {uvMin.x + du, uvMax.y}, part});
    return;
  }

  // Radial: a fan around the centre in the unit square [-1, 1]^2, mapped onto the rectangle.
  constexpr float kPi = 3.14159265358979f;
  const float start = origin == FillOrigin::Bottom  ? -90.0f
                      : origin == FillOrigin::Right ? 0.0f
                      : origin == FillOrigin::Top   ? 90.0f
                                                    : 180.0f;
  const float sign = clockwise ? -1.0f : 1.0f;
  const float sweep = 360.0f * amount;
  // Dividing by the larger component pushes a direction out to the square's edge: 45 degrees,
  // about (0.707, 0.707), becomes the corner (1, 1).
  auto onSquare = [&](float degrees) {
    const float a = degrees * kPi / 180;
    const glm::vec2 d{std::cos(a), std::sin(a)};
    return d / std::max(std::abs(d.x), std::abs(d.y));
  };
  std::vector<glm::vec2> outline{onSquare(start)};
  std::vector<float> corners;
  for (float c : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // The corner's distance along the sweep, in 0..360; adding 720 keeps fmod's argument positive.
    // From Top, clockwise, at amount 0.5 the sweep is 180: the corners at 45 and 315 degrees lie
    // 45 and 135 along it and are kept, while the others, at 315 and 225, are not.
    const float rel = std::fmod(sign * (c - start) + 720.0f, 360.0f);
    if (rel > 0 && rel < sweep) corners.push_back(rel);
  }
  // Corners were visited by absolute angle, but the fan needs them in sweep order or its triangles
  // would overlap.
  std::sort(corners.begin(), corners.end());
  for (float rel : corners) outline.push_back(onSquare(start + sign * rel));
  outline.push_back(onSquare(start + sign * sweep));

  auto vertex = [&](glm::vec2 n) {
    // The corner (1, 1) gives f = (1, 1): the rectangle's upper right, with uvMax.x and uvMin.y.
    const glm::vec2 f = (n + 1.0f) * 0.5f;  // 0..1 from the lower-left corner
    return UiVertex{{r.x + f.x * r.width, r.y + f.y * r.height},
                    {uvMin.x + f.x * (uvMax.x - uvMin.x), uvMax.y + f.y * (uvMin.y - uvMax.y)}};
  };
  const UiVertex centre = vertex({0, 0});
  // Neighbouring outline points form one triangle with the centre; the half fill above has four
  // points and so three triangles.
  for (std::size_t k = 0; k + 1 < outline.size(); ++k)
    mesh.triangles.push_back({{centre, vertex(outline[k]), vertex(outline[k + 1])}, part});
}

}  // namespace rt
