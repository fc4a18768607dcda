#pragma once
// The frame of a draw list issued with SDL calls alone, for comparing our renderer against: the
// textures, source rectangles and vertices are made beforehand (texts rasterised by the same call
// the renderer uses), so Draw() is only the SDL work of the same copies and triangles.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/sdl/TtfFonts.h"
#include "platform/ui/Sprite.h"

namespace bench {

class BareSdlDraw {
 public:
  BareSdlDraw(SDL_Renderer* renderer, const rt::DrawList& list) : r(renderer) {
    std::map<uint64_t, SDL_Texture*> uploads;
    for (const rt::DrawCommand& c : list.commands) {
      const rt::TextureSource& t = list.textures[c.texture];
      Op op{};
      int w = 1, h = 1;
      if (t.image) {
        w = t.image->Width(), h = t.image->Height();
        SDL_Texture*& uploaded = uploads[t.image->Id()];  // one texture per picture, as the renderer keeps
        if (!uploaded) {
          uploaded = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
          SDL_UpdateTexture(uploaded, nullptr, t.image->Rgba().data(), w * 4);
          SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
          SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
          owned.push_back(uploaded);
        }
        op.texture = uploaded;
      } else if (t.text) {  // the same raster the renderer makes
        TTF_Font* face = rt::TtfFonts::Face(t.text->fontFile, t.text->pixelSize);
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(face, t.text->text.c_str(), SDL_Color{255, 255, 255, 255});
        w = surface->w, h = surface->h;
        op.texture = SDL_CreateTextureFromSurface(r, surface);
        SDL_FreeSurface(surface);
      }
      if (op.texture && t.text) {
        SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
        owned.push_back(op.texture);
      }
      auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
      op.color = {byte(c.color.r), byte(c.color.g), byte(c.color.b), byte(c.color.a)};
      const int x0 = static_cast<int>(std::lround(c.uvMin.x * w)),
                y0 = static_cast<int>(std::lround(c.uvMin.y * h));
      op.src = {x0, y0, static_cast<int>(std::lround(c.uvMax.x * w)) - x0,
                static_cast<int>(std::lround(c.uvMax.y * h)) - y0};
      op.dst = {c.dstMin.x, c.dstMin.y, c.dstSize.x, c.dstSize.y};
      if (c.rasterScale > 0)
        op.dst = {std::round(c.dstMin.x), std::round(c.dstMin.y), static_cast<float>(w) * c.rasterScale,
                  static_cast<float>(h) * c.rasterScale};
      for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
        const rt::DrawVertex& v = list.vertices[i];
        op.vertices.push_back({{v.position.x, v.position.y},
                               {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
                               {v.uv.x, v.uv.y}});
      }
      ops.push_back(std::move(op));
    }
    clip = SDL_Rect{static_cast<int>(list.viewport.x), static_cast<int>(list.viewport.y),
                    static_cast<int>(list.viewport.width), static_cast<int>(list.viewport.height)};
  }
  ~BareSdlDraw() {
    for (SDL_Texture* t : owned) SDL_DestroyTexture(t);
  }
  BareSdlDraw(const BareSdlDraw&) = delete;
  BareSdlDraw& operator=(const BareSdlDraw&) = delete;

  void Draw() const {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderFillRect(r, &clip);
    SDL_RenderSetClipRect(r, &clip);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const Op& op : ops) {
      if (!op.vertices.empty()) {
        SDL_RenderGeometry(r, op.texture, op.vertices.data(), static_cast<int>(op.vertices.size()), nullptr,
                           0);
      } else if (op.texture) {
        SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(op.texture, op.color.a);
        SDL_RenderCopyF(r, op.texture, &op.src, &op.dst);
      } else {
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRectF(r, &op.dst);
      }
    }
    SDL_RenderFlush(r);
  }

 private:
  struct Op {
    SDL_Texture* texture;
    SDL_Color color;
    SDL_Rect src;
    SDL_FRect dst;
    std::vector<SDL_Vertex> vertices;
  };
  SDL_Renderer* r;
  std::vector<Op> ops;
  std::vector<SDL_Texture*> owned;
  SDL_Rect clip{};
};

}  // namespace bench
