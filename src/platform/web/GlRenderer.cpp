#include "platform/web/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/truetype/TrueTypeFonts.h"
#include "platform/ui/Sprite.h"

namespace rt {
namespace {

constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_size;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  vec2 clip = a_position / u_size * 2.0 - 1.0;
  gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
})";

// High precision where the device has it: texel positions in large pictures need more than medium.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_FragColor = texture2D(u_texture, v_uv) * v_color;
})";

constexpr GLuint kPosition = 0, kUv = 1, kColor = 2;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[512] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = fmt::format("the {} shader does not compile: {}", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                      log);
  glDeleteShader(shader);
  return 0;
}

GLuint Upload(int width, int height, const uint8_t* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return texture;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
  if (!fs) {
    if (vs) glDeleteShader(vs);
    return nullptr;
  }
  r->program_ = glCreateProgram();
  glAttachShader(r->program_, vs);
  glAttachShader(r->program_, fs);
  glBindAttribLocation(r->program_, kPosition, "a_position");
  glBindAttribLocation(r->program_, kUv, "a_uv");
  glBindAttribLocation(r->program_, kColor, "a_color");
  glLinkProgram(r->program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(r->program_, GL_LINK_STATUS, &linked);
  if (!linked) {
    error = "the shaders do not link";
    return nullptr;  // the destructor deletes the program
  }
  r->sizeUniform_ = glGetUniformLocation(r->program_, "u_size");
  glGenBuffers(1, &r->buffer_);
  const uint8_t white[4] = {255, 255, 255, 255};
  r->white_ = Upload(1, 1, white);
  return r;
}

GlRenderer::~GlRenderer() {
  for (auto& [id, e] : images_)
    if (e.gl) glDeleteTextures(1, &e.gl);
  for (auto& [key, e] : text_)
    if (e.gl) glDeleteTextures(1, &e.gl);
  if (white_) glDeleteTextures(1, &white_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
  if (program_) glDeleteProgram(program_);
}

unsigned GlRenderer::Resolve(const TextureSource& source, int* width, int* height) {
  if (source.text) return TextTexture(*source.text, width, height);
  if (!source.image) return 0;
  const Texture& texture = *source.image;
  *width = texture.Width();
  *height = texture.Height();
  if (auto it = images_.find(texture.Id()); it != images_.end()) return it->second.gl;
  const GLuint gl = Upload(texture.Width(), texture.Height(), texture.Rgba().data());
  if (glGetError() != GL_NO_ERROR) {
    Log::Error("renderer: cannot upload texture \"{}\" ({} x {})", texture.Name(), texture.Width(),
               texture.Height());
    glDeleteTextures(1, &gl);
    images_[texture.Id()] = {source.image, 0};  // reported once
    return 0;
  }
  images_[texture.Id()] = {source.image, gl};
  return gl;
}

unsigned GlRenderer::TextTexture(const TextureSource::TextRun& run, int* width, int* height) {
  const std::string key = TextRunKey(run);
  if (auto it = text_.find(key); it != text_.end()) {
    it->second.lastUsed = frame_;
    *width = it->second.width;
    *height = it->second.height;
    return it->second.gl;
  }
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  GLuint gl = 0;
  if (!TrueTypeFonts::Rasterise(run.fontFile, run.pixelSize, run.text, w, h, rgba, error))
    Log::Error("renderer: cannot rasterise text \"{}\": {}", run.text, error);
  else if (w > 0 && h > 0)
    gl = Upload(w, h, rgba.data());
  text_[key] = {gl, w, h, frame_};  // a failure is kept too, so it is reported once
  *width = w;
  *height = h;
  return gl;
}

void GlRenderer::Evict() {
  for (auto it = text_.begin(); it != text_.end();) {
    if (frame_ - it->second.lastUsed > kTextUnusedFrames) {
      if (it->second.gl) glDeleteTextures(1, &it->second.gl);
      it = text_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = images_.begin(); it != images_.end();) {
    if (it->second.texture.expired()) {
      if (it->second.gl) glDeleteTextures(1, &it->second.gl);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::AddVertices(unsigned texture, const DrawVertex* v, uint32_t count) {
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0});
  for (uint32_t i = 0; i < count; ++i)
    vertices_.push_back({v[i].position.x, v[i].position.y, v[i].uv.x, v[i].uv.y, Byte(v[i].color.r),
                         Byte(v[i].color.g), Byte(v[i].color.b), Byte(v[i].color.a)});
  runs_.back().count += count;
}

void GlRenderer::AddQuad(unsigned texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                         const Color& c) {
  const DrawVertex corners[6] = {
      {min, uvMin, c}, {{max.x, min.y}, {uvMax.x, uvMin.y}, c}, {max, uvMax, c}, {min, uvMin, c},
      {max, uvMax, c}, {{min.x, max.y}, {uvMin.x, uvMax.y}, c},
  };
  AddVertices(texture, corners, 6);
}

void GlRenderer::Draw(const DrawList& list, int width, int height) {
  ++frame_;
  vertices_.clear();
  runs_.clear();
  for (const DrawCommand& cmd : list.commands) {
    int tw = 0, th = 0;
    const TextureSource& source = list.textures[cmd.texture];
    const GLuint texture = Resolve(source, &tw, &th);
    if (!texture && !source.IsWhite()) continue;
    if (cmd.kind == DrawCommand::Kind::Triangles) {
      AddVertices(texture ? texture : white_, list.vertices.data() + cmd.firstVertex, cmd.vertexCount);
      continue;
    }
    if (!texture) {  // a plain rectangle, on whole pixels
      const glm::vec2 min = glm::round(cmd.dstMin), max = glm::round(cmd.dstMin + cmd.dstSize);
      AddQuad(white_, min, max, {0, 0}, {1, 1}, cmd.color);
      continue;
    }
    if (cmd.rasterScale > 0) {  // a text run at its raster's own size, from a whole pixel
      const glm::vec2 min = glm::round(cmd.dstMin);
      AddQuad(texture, min, min + glm::vec2(tw, th) * cmd.rasterScale, {0, 0}, {1, 1}, cmd.color);
      continue;
    }
    // The texel rectangle as SDL's copy takes it: whole texels, both edges rounded.
    const glm::vec2 size(tw, th);
    const glm::vec2 t0 = glm::round(cmd.uvMin * size), t1 = glm::round(cmd.uvMax * size);
    if (t1.x <= t0.x || t1.y <= t0.y) continue;
    const glm::vec2 min = glm::round(cmd.dstMin), max = glm::round(cmd.dstMin + cmd.dstSize);
    AddQuad(texture, min, max, t0 / size, t1 / size, cmd.color);
  }

  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const int vx = static_cast<int>(std::lround(list.viewport.x));
  const int vy = static_cast<int>(std::lround(list.viewport.y));
  const int vw = static_cast<int>(std::lround(list.viewport.width));
  const int vh = static_cast<int>(std::lround(list.viewport.height));
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, height - (vy + vh), vw, vh);  // GL counts rows from the bottom
  glClearColor(list.background.r, list.background.g, list.background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);

  if (!vertices_.empty()) {
    glUseProgram(program_);
    glUniform2f(sizeUniform_, static_cast<float>(width), static_cast<float>(height));
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
      glBindTexture(GL_TEXTURE_2D, run.texture);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
  }
  glDisable(GL_SCISSOR_TEST);
  if (frame_ % 30 == 0) Evict();
}

}  // namespace rt
