#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

namespace rt {

void DrawList::Clear() {
  textures.clear();
  commands.clear();
  vertices.clear();
  hasCamera = false;
}

namespace {

bool SameTexture(const TextureSource& a, const TextureSource& b) {
  if (a.image || b.image) return a.image == b.image;
  if (a.text && b.text) return a.text == b.text || *a.text == *b.text;
  return a.IsWhite() && b.IsWhite();
}

// Local rectangle space to target pixels (y down): p' = A p + b.
struct Affine {
  glm::mat2 a;
  glm::vec2 b;
  glm::vec2 operator()(glm::vec2 p) const { return a * p + b; }
};

class Builder {
 public:
  Builder(DrawList& list, const Camera& camera) : list_(list) {
    const RectF vp = camera.PixelRect();
    screenHeight_ = static_cast<float>(Screen::Height());
    ppu_ = camera.PixelsPerWorldUnit();
    canvasScale_ = ppu_ / Canvas::kUnitsPerWorldUnit;
    eye_ = glm::vec2(camera.GetTransform().Position());
    centre_ = vp.Center();
    list_.viewport = {vp.x, screenHeight_ - vp.y - vp.height, vp.width, vp.height};
    list_.background = camera.backgroundColor;
    list_.hasCamera = true;
  }

  void Walk(const SceneObject& object, const glm::mat4& parentWorld, float alpha) {
    if (!object.ActiveSelf()) return;
    const glm::mat4 world = parentWorld * object.GetTransform().LocalMatrix();
    for (auto& c : object.Components())
      if (auto* g = dynamic_cast<const UiGroup*>(c.get())) alpha *= g->Alpha();
    if (alpha <= 0) return;
    for (auto& c : object.Components())
      if (auto* g = dynamic_cast<const Graphic*>(c.get())) Emit(*g, world, alpha);
    for (auto& child : object.Children()) Walk(*child, world, alpha);
  }

 private:
  Affine ToTarget(const glm::mat4& m) const {
    // Columns of glm matrices: m[column][row].
    const glm::mat2 a{ppu_ * m[0][0], -ppu_ * m[0][1], ppu_ * m[1][0], -ppu_ * m[1][1]};
    const glm::vec2 b{centre_.x + (m[3][0] - eye_.x) * ppu_,
                      screenHeight_ - centre_.y - (m[3][1] - eye_.y) * ppu_};
    return {a, b};
  }

  int TextureIndex(const TextureSource& source) {
    if (!list_.textures.empty() && SameTexture(list_.textures.back(), source))
      return static_cast<int>(list_.textures.size()) - 1;
    list_.textures.push_back(source);
    return static_cast<int>(list_.textures.size()) - 1;
  }

  void Emit(const Graphic& graphic, const glm::mat4& world, float alpha) {
    if (!graphic.Rect()) return;
    const Affine t = ToTarget(world);
    // Texts are rasterised for the size they are shown at, in steps of 1/8 of the canvas scale so
    // that a scale animation reuses a few rasters instead of making one per frame.
    const float shown = glm::length(t.a[0]) / canvasScale_;
    rasterPpu_ = canvasScale_ * std::max(std::round(shown * 8) / 8, 0.125f);
    graphic.BuildMesh(mesh_, rasterPpu_);
    if (mesh_.Empty()) return;
    const float scale = std::max(std::abs(t.a[0][0]) + std::abs(t.a[0][1]), 1e-6f);
    const bool axisAligned = std::abs(t.a[1][0]) < 1e-4f * scale && std::abs(t.a[0][1]) < 1e-4f * scale &&
                             t.a[0][0] > 0 && t.a[1][1] < 0;
    for (const UiQuad& q : mesh_.quads) {
      const UiMeshPart& part = mesh_.parts[q.part];
      Color color = part.color;
      color.a *= alpha;
      if (color.a <= 0) continue;
      if (axisAligned)
        AddCopy(graphic, q, part, color, t);
      else
        AddQuadTriangles(graphic, q, part, color, t);
    }
    for (const UiTriangle& tri : mesh_.triangles) {
      const UiMeshPart& part = mesh_.parts[tri.part];
      Color color = part.color;
      color.a *= alpha;
      if (color.a <= 0) continue;
      DrawCommand& cmd = TrianglesCommand(graphic, part.texture);
      DrawVertex v[3];
      for (int i = 0; i < 3; ++i) v[i] = {t(tri.v[i].position), tri.v[i].uv, color};
      AddTriangle(cmd, v[0], v[1], v[2], 0);
    }
  }

  void AddCopy(const Graphic& graphic, const UiQuad& q, const UiMeshPart& part, Color color,
               const Affine& t) {
    const glm::vec2 topLeft = t({q.min.x, q.max.y});
    const glm::vec2 size{t.a[0][0] * (q.max.x - q.min.x), -t.a[1][1] * (q.max.y - q.min.y)};
    if (size.x <= 0 || size.y <= 0) return;
    DrawCommand cmd{DrawCommand::Kind::Copy,
                    TextureIndex(part.texture),
                    &graphic,
                    topLeft,
                    size,
                    q.uvMin,
                    q.uvMax,
                    color};
    if (part.texture.text) cmd.rasterScale = t.a[0][0] / rasterPpu_;
    list_.commands.push_back(cmd);
  }

  DrawCommand& TrianglesCommand(const Graphic& graphic, const TextureSource& texture) {
    if (!list_.commands.empty()) {
      DrawCommand& last = list_.commands.back();
      if (last.kind == DrawCommand::Kind::Triangles && SameTexture(list_.textures[last.texture], texture))
        return last;
    }
    DrawCommand cmd{DrawCommand::Kind::Triangles, TextureIndex(texture), &graphic, {}, {}, {}, {}, {}};
    cmd.firstVertex = static_cast<uint32_t>(list_.vertices.size());
    list_.commands.push_back(cmd);
    return list_.commands.back();
  }

  void AddQuadTriangles(const Graphic& graphic, const UiQuad& q, const UiMeshPart& part, Color color,
                        const Affine& t) {
    const glm::vec2 w = t.a * glm::vec2(q.max.x - q.min.x, 0), h = t.a * glm::vec2(0, q.max.y - q.min.y);
    const int nx = std::max(1, static_cast<int>(std::ceil(glm::length(w) / DrawList::kMaxPieceSide)));
    const int ny = std::max(1, static_cast<int>(std::ceil(glm::length(h) / DrawList::kMaxPieceSide)));
    DrawCommand& cmd = TrianglesCommand(graphic, part.texture);
    auto at = [&](int i, int j) {  // grid point i along x from the left, j along y from the top
      const float fx = static_cast<float>(i) / nx, fy = static_cast<float>(j) / ny;
      const glm::vec2 local{q.min.x + fx * (q.max.x - q.min.x), q.max.y - fy * (q.max.y - q.min.y)};
      const glm::vec2 uv{q.uvMin.x + fx * (q.uvMax.x - q.uvMin.x), q.uvMin.y + fy * (q.uvMax.y - q.uvMin.y)};
      return DrawVertex{t(local), uv, color};
    };
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const DrawVertex a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
        Push(cmd, a, b, c);
        Push(cmd, a, c, d);
      }
  }

  // Adds a triangle, split at its edges' midpoints until no side exceeds the piece size.
  void AddTriangle(DrawCommand& cmd, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                   int depth) {
    const float longest =
        std::max({glm::length(a.position - b.position), glm::length(b.position - c.position),
                  glm::length(c.position - a.position)});
    if (longest <= DrawList::kMaxPieceSide || depth >= 10) return Push(cmd, a, b, c);
    auto mid = [](const DrawVertex& x, const DrawVertex& y) {
      return DrawVertex{(x.position + y.position) * 0.5f, (x.uv + y.uv) * 0.5f, x.color};
    };
    const DrawVertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    AddTriangle(cmd, a, ab, ca, depth + 1);
    AddTriangle(cmd, ab, b, bc, depth + 1);
    AddTriangle(cmd, ca, bc, c, depth + 1);
    AddTriangle(cmd, ab, bc, ca, depth + 1);
  }

  void Push(DrawCommand& cmd, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    list_.vertices.push_back(a);
    list_.vertices.push_back(b);
    list_.vertices.push_back(c);
    cmd.vertexCount += 3;
  }

  DrawList& list_;
  UiMesh mesh_;
  float screenHeight_, ppu_, canvasScale_;
  float rasterPpu_ = 1;  // of the graphic being emitted
  glm::vec2 eye_, centre_;
};

}  // namespace

void BuildDrawList(const World& world, DrawList& list) {
  list.Clear();
  list.frame = world.Time().frameCount;
  const RectF vp = Screen::Viewport();
  list.viewport = {vp.x, static_cast<float>(Screen::Height()) - vp.y - vp.height, vp.width, vp.height};
  list.background = Color::Black();
  const Camera* camera = Camera::Main();
  if (!camera) return;
  std::vector<const Canvas*> canvases;
  for (const Canvas* c : world.FindAll<Canvas>(World::Inactive::Skip))
    if (!c->Owner().Parent()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  Builder builder(list, *camera);
  for (const Canvas* c : canvases) builder.Walk(c->Owner(), glm::mat4(1), 1);
}

std::string TextRunKey(const TextureSource::TextRun& run) {
  return run.fontFile + '\x1f' + std::to_string(run.pixelSize) + '\x1f' + run.text;
}

}  // namespace rt
