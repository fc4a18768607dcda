#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/sdl/TtfFonts.h"
#include "platform/ui/Sprite.h"

namespace rt {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Both edges on whole pixels: SDL rounds a copy's position and its width separately, which leaves
// one-pixel gaps between the pieces of a sliced picture.
SDL_FRect SnappedRect(glm::vec2 min, glm::vec2 size) {
  const float x0 = std::round(min.x), y0 = std::round(min.y);
  return {x0, y0, std::round(min.x + size.x) - x0, std::round(min.y + size.y) - y0};
}

// Cuts a scaled copy down to the whole texels that cover `clip` and one more on each side (so that
// linear filtering blends the edge texels as before), keeping their place and scale; false when
// nothing of it is inside. SDL's software renderer scales a copy that crosses the target's edge
// into a temporary surface of the copy's whole size first, which for a zoomed picture (an illusion
// scaled up to 120 times) would take gigabytes.
bool CutToClip(SDL_Rect& src, SDL_FRect& dst, const SDL_Rect& clip) {
  auto cut = [](int& s0, int& sn, float& d0, float& dn, float c0, float c1) {
    const float scale = dn / static_cast<float>(sn);  // target pixels per texel
    const float lo = std::max(d0, c0), hi = std::min(d0 + dn, c1);
    if (hi <= lo) return false;
    const int a = std::clamp(static_cast<int>(std::floor((lo - d0) / scale)) - 1, 0, sn);
    const int b = std::clamp(static_cast<int>(std::ceil((hi - d0) / scale)) + 1, a, sn);
    if (b <= a) return false;
    d0 += static_cast<float>(a) * scale;
    dn = static_cast<float>(b - a) * scale;
    s0 += a;
    sn = b - a;
    return true;
  };
  return cut(src.x, src.w, dst.x, dst.w, static_cast<float>(clip.x), static_cast<float>(clip.x + clip.w)) &&
         cut(src.y, src.h, dst.y, dst.h, static_cast<float>(clip.y), static_cast<float>(clip.y + clip.h));
}

// Spans of whole pixels that [from, from + size) touches along one axis, each with the share of
// its pixels the range covers: a partly covered first pixel, the fully covered run, a partly covered
// last pixel.
struct Span {
  int first, count;
  float cover;
};
int CoverSpans(float from, float size, Span (&out)[3]) {
  const int a = static_cast<int>(std::floor(from));
  const int b = static_cast<int>(std::ceil(from + size)) - 1;
  if (b < a) return 0;
  if (a == b) {
    out[0] = {a, 1, PixelCoverage(a, from, size)};
    return 1;
  }
  int n = 0;
  out[n++] = {a, 1, PixelCoverage(a, from, size)};
  if (b - a > 1) out[n++] = {a + 1, b - a - 1, 1};
  out[n++] = {b, 1, PixelCoverage(b, from, size)};
  return n;
}

}  // namespace

struct SdlRenderer::Scratch {
  std::vector<SDL_Vertex> vertices;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), scratch_(std::make_unique<Scratch>()) {}

SdlRenderer::~SdlRenderer() {
  if (slideTexture_) SDL_DestroyTexture(slideTexture_);
  for (auto& [id, e] : images_) SDL_DestroyTexture(e.sdl);
  for (auto& [key, e] : text_) SDL_DestroyTexture(e.sdl);
}

SDL_Texture* SdlRenderer::Resolve(const TextureSource& source, int* width, int* height) {
  if (source.text) return TextTexture(*source.text, width, height);
  if (!source.image) return nullptr;
  const Texture& texture = *source.image;
  *width = texture.Width();
  *height = texture.Height();
  if (auto it = images_.find(texture.Id()); it != images_.end()) return it->second.sdl;
  SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture.Width(), texture.Height());
  if (!sdl) {
    Log::Error("renderer: cannot upload texture \"{}\": {}", texture.Name(), SDL_GetError());
    images_[texture.Id()] = {source.image, nullptr};  // reported once
    return nullptr;
  }
  SDL_UpdateTexture(sdl, nullptr, texture.Rgba().data(), texture.Width() * 4);
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
  images_[texture.Id()] = {source.image, sdl};
  return sdl;
}

SDL_Texture* SdlRenderer::TextTexture(const TextureSource::TextRun& run, int* width, int* height) {
  const std::string key = TextRunKey(run);
  if (auto it = text_.find(key); it != text_.end()) {
    it->second.lastUsed = frame_;
    *width = it->second.width;
    *height = it->second.height;
    return it->second.sdl;
  }
  TTF_Font* face = TtfFonts::Face(run.fontFile, run.pixelSize);
  SDL_Texture* sdl = nullptr;
  int w = 0, h = 0;
  if (face) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, run.text.c_str(), SDL_Color{255, 255, 255, 255});
    ++rasterisations_;
    if (surface) {
      sdl = SDL_CreateTextureFromSurface(renderer_, surface);
      w = surface->w;
      h = surface->h;
      SDL_FreeSurface(surface);
      if (sdl) SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    }
    if (!sdl) Log::Error("renderer: cannot rasterise text \"{}\": {}", run.text, TTF_GetError());
  }
  text_[key] = {sdl, w, h, frame_};  // a failure is kept too, so it is reported once
  *width = w;
  *height = h;
  return sdl;
}

void SdlRenderer::Evict() {
  for (auto it = text_.begin(); it != text_.end();) {
    if (frame_ - it->second.lastUsed > kTextUnusedFrames) {
      if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
      it = text_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = images_.begin(); it != images_.end();) {
    if (it->second.texture.expired()) {
      if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
}

bool SdlRenderer::Slid(const DrawCommand& cmd, int ordinal) {
  const CopyKey key{cmd.source, ordinal};
  placedNow_[key] = {cmd.dstMin, cmd.dstSize};
  const auto before = placedBefore_.find(key);
  return before != placedBefore_.end() && before->second.size == cmd.dstSize &&
         before->second.min != cmd.dstMin;
}

void SdlRenderer::FillSliding(const DrawCommand& cmd) {
  const SDL_Color c = ToSdl(cmd.color);
  Span xs[3], ys[3];
  const int nx = CoverSpans(cmd.dstMin.x, cmd.dstSize.x, xs),
            ny = CoverSpans(cmd.dstMin.y, cmd.dstSize.y, ys);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const Uint8 alpha = Byte(cmd.color.a * xs[i].cover * ys[j].cover);
      if (alpha == 0) continue;
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, alpha);
      const SDL_Rect r{xs[i].first, ys[j].first, xs[i].count, ys[j].count};
      SDL_RenderFillRect(renderer_, &r);
    }
}

void SdlRenderer::CopySliding(const DrawCommand& cmd, const Texture& texture, const PixelRect& src,
                              const PixelRect& clip) {
  if (!ResampleAt(texture.Rgba().data(), texture.Width(), src, cmd.dstMin, cmd.dstSize, clip, sliding_))
    return;
  const PixelRect& r = sliding_.rect;
  if (r.width > slideWidth_ || r.height > slideHeight_) {
    if (slideTexture_) SDL_DestroyTexture(slideTexture_);
    slideWidth_ = std::max(slideWidth_, r.width);
    slideHeight_ = std::max(slideHeight_, r.height);
    slideTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                      slideWidth_, slideHeight_);
    if (!slideTexture_) {
      Log::Error("renderer: cannot make a {} x {} texture for sliding pictures: {}", slideWidth_,
                 slideHeight_, SDL_GetError());
      slideWidth_ = slideHeight_ = 0;
      return;
    }
    SDL_SetTextureBlendMode(slideTexture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slideTexture_, SDL_ScaleModeNearest);
  }
  // Updating the texture first flushes SDL's queued copies of it, so one texture serves every copy.
  const SDL_Rect area{0, 0, r.width, r.height};
  SDL_UpdateTexture(slideTexture_, &area, sliding_.rgba.data(), r.width * 4);
  const SDL_Color c = ToSdl(cmd.color);
  SDL_SetTextureColorMod(slideTexture_, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(slideTexture_, c.a);
  const SDL_Rect dst{r.x, r.y, r.width, r.height};
  SDL_RenderCopy(renderer_, slideTexture_, &area, &dst);
}

void SdlRenderer::Draw(const DrawList& list) {
  ++frame_;
  if (list.frame != drawnFrame_) {
    placedBefore_.swap(placedNow_);
    placedNow_.clear();
    drawnFrame_ = list.frame;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect clip{static_cast<int>(std::lround(list.viewport.x)),
                      static_cast<int>(std::lround(list.viewport.y)),
                      static_cast<int>(std::lround(list.viewport.width)),
                      static_cast<int>(std::lround(list.viewport.height))};
  const SDL_Color bg = ToSdl(list.background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, &clip);
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  const PixelRect clipArea{clip.x, clip.y, clip.w, clip.h};
  const Graphic* lastSource = nullptr;
  int ordinal = 0;
  for (std::size_t k = 0; k < list.commands.size(); ++k) {
    const DrawCommand& cmd = list.commands[k];
    int tw = 0, th = 0;
    const TextureSource& source = list.textures[cmd.texture];
    SDL_Texture* texture = Resolve(source, &tw, &th);
    if (!texture && !source.IsWhite()) continue;
    if (cmd.kind == DrawCommand::Kind::Copy) {
      ordinal = cmd.source == lastSource ? ordinal + 1 : 0;
      lastSource = cmd.source;
      // Only a graphic drawn as one copy: the pieces of a sliced picture stay on whole pixels, where
      // they meet without seams.
      const bool alone =
          ordinal == 0 && (k + 1 == list.commands.size() || list.commands[k + 1].source != cmd.source);
      const bool slid = cmd.rasterScale == 0 && Slid(cmd, ordinal) && alone;
      const SDL_Color c = ToSdl(cmd.color);
      if (!texture && slid) {
        FillSliding(cmd);
        continue;
      }
      if (!texture) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect dst = SnappedRect(cmd.dstMin, cmd.dstSize);
        SDL_RenderFillRectF(renderer_, &dst);
        continue;
      }
      SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(texture, c.a);
      const int x0 = static_cast<int>(std::lround(cmd.uvMin.x * static_cast<float>(tw)));
      const int y0 = static_cast<int>(std::lround(cmd.uvMin.y * static_cast<float>(th)));
      const int x1 = static_cast<int>(std::lround(cmd.uvMax.x * static_cast<float>(tw)));
      const int y1 = static_cast<int>(std::lround(cmd.uvMax.y * static_cast<float>(th)));
      if (x1 <= x0 || y1 <= y0) continue;
      SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
      if (slid && source.image) {
        CopySliding(cmd, *source.image, {src.x, src.y, src.w, src.h}, clipArea);
        continue;
      }
      SDL_FRect dst = SnappedRect(cmd.dstMin, cmd.dstSize);
      if (cmd.rasterScale > 0) {  // a text run at its raster's own size, on whole pixels
        dst = {std::round(cmd.dstMin.x), std::round(cmd.dstMin.y), static_cast<float>(tw) * cmd.rasterScale,
               static_cast<float>(th) * cmd.rasterScale};
      } else if (!CutToClip(src, dst, clip)) {
        continue;
      }
      SDL_RenderCopyF(renderer_, texture, &src, &dst);
    } else {
      const DrawVertex* v = list.vertices.data() + cmd.firstVertex;
      std::vector<SDL_Vertex>& verts = scratch_->vertices;
      verts.resize(cmd.vertexCount);
      for (uint32_t i = 0; i < cmd.vertexCount; ++i)
        verts[i] = {{v[i].position.x, v[i].position.y}, ToSdl(v[i].color), {v[i].uv.x, v[i].uv.y}};
      if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
      }
      SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (frame_ % 30 == 0) Evict();
}

}  // namespace rt
