/*
 * Encodes a list of equally sized frames as a looping WebP, a looping GIF or a folder of PNG
 * files, with the path deciding which. WriteAnimation rejects empty input and dispatches to one
 * writer. WebP and PNG data is built in memory and then written by WriteBytes, while the GIF is
 * streamed to disk as it is encoded. Each output file is first written under a temporary name and
 * then renamed, so a failed write does not leave a partial file under the final name. Pixels are
 * 0xRRGGBB values whose top byte is ignored.
 */
#include "platform/encode/AnimationFile.h"

#include <gif_lib.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace fs = std::filesystem;

namespace rt {
namespace {

std::uint8_t R(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 16); }
std::uint8_t G(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 8); }
std::uint8_t B(std::uint32_t p) { return static_cast<std::uint8_t>(p); }
bool IsGrey(std::uint32_t p) { return R(p) == G(p) && G(p) == B(p); }

// A name beside `path` that no other writer uses, for writing before the rename.
fs::path TemporaryBeside(const fs::path& path) {
  std::random_device rd;
  // The temporary stays in the target's folder because a rename cannot cross file systems.
  // "loop.webp" gives a name such as ".loop.webp.0000abcd.part".
  return path.parent_path() / fmt::format(".{}.{:08x}.part", path.filename().string(), rd());
}

// Moves the finished `temporary` to `path`; on failure removes it and says why.
bool Publish(const fs::path& temporary, const fs::path& path, std::string& error) {
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (!ec) return true;
  // The message is built before the removal, which reuses ec and would overwrite the reason.
  error = fmt::format("{}: cannot be written ({})", path.string(), ec.message());
  fs::remove(temporary, ec);
  return false;
}

bool WriteBytes(const fs::path& path, const std::uint8_t* data, std::size_t size, std::string& error) {
  const fs::path temporary = TemporaryBeside(path);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Flushing before the test brings out errors on data still in the stream's buffer. The
    // enclosing block then closes the file before it is renamed.
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(temporary, ec);
      error =
          fmt::format("{}: cannot be written (the disk may be full, or the folder read-only)", path.string());
      return false;
    }
  }
  return Publish(temporary, path, error);
}

std::vector<std::uint8_t> Rgba(const std::vector<std::uint32_t>& frame) {
  std::vector<std::uint8_t> out(frame.size() * 4);
  for (std::size_t i = 0; i < frame.size(); ++i) {
    out[i * 4] = R(frame[i]);
    out[i * 4 + 1] = G(frame[i]);
    out[i * 4 + 2] = B(frame[i]);
    // Alpha is always opaque, whatever the frame's top byte holds.
    out[i * 4 + 3] = 255;
  }
  return out;
}

int FrameMilliseconds(const Animation& a) {
  // Rounded to the nearest millisecond and at least 1, so timestamps keep rising: 1/60 s is 16.67
  // and becomes 17.
  return std::max(1, static_cast<int>(std::lround(a.frameSeconds * 1000)));
}

bool WriteWebP(const fs::path& path, const Animation& a, std::string& error) {
  WebPAnimEncoderOptions options;
  if (!WebPAnimEncoderOptionsInit(&options)) {
    error = "webp: the encoder library does not match its headers";
    return false;
  }
  options.anim_params.loop_count = 0;  // forever
  // The unique_ptr deletes the encoder on every return path below.
  std::unique_ptr<WebPAnimEncoder, decltype(&WebPAnimEncoderDelete)> encoder(
      WebPAnimEncoderNew(a.width, a.height, &options), &WebPAnimEncoderDelete);
  WebPConfig config;
  // The lossless preset at level 0 favours speed over file size.
  if (!encoder || !WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, 0)) {
    error = fmt::format("{}: the WebP encoder cannot be set up", path.string());
    return false;
  }
  config.thread_level = 1;
  const int step = FrameMilliseconds(a);
  int timestamp = 0;
  for (const auto& frame : a.frames) {
    WebPPicture picture;
    WebPPictureInit(&picture);
    // Selects the ARGB buffer, the form lossless encoding works on, instead of YUV.
    picture.use_argb = 1;
    picture.width = a.width;
    picture.height = a.height;
    const std::vector<std::uint8_t> rgba = Rgba(frame);
    const bool ok = WebPPictureImportRGBA(&picture, rgba.data(), a.width * 4) &&
                    WebPAnimEncoderAdd(encoder.get(), &picture, timestamp, &config);
    // The picture is freed before ok is examined, so the error return does not leak it.
    WebPPictureFree(&picture);
    if (!ok) {
      error =
          fmt::format("{}: WebP encoding failed ({})", path.string(), WebPAnimEncoderGetError(encoder.get()));
      return false;
    }
    timestamp += step;
  }
  WebPData data;
  WebPDataInit(&data);
  // Adding a null frame ends the stream, and its timestamp fixes how long the last frame lasts.
  // Three frames of 17 ms start at 0, 17 and 34 and end at 51.
  if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr) ||
      !WebPAnimEncoderAssemble(encoder.get(), &data)) {
    error =
        fmt::format("{}: WebP encoding failed ({})", path.string(), WebPAnimEncoderGetError(encoder.get()));
    WebPDataClear(&data);
    return false;
  }
  const bool written = WriteBytes(path, data.bytes, data.size, error);
  // The assembled data belongs to this function and is released whether or not the write
  // succeeded.
  WebPDataClear(&data);
  return written;
}

// One palette for the whole loop: the greys first (each its own entry, the most used first), then
// the other colours by a median cut of what is left.
struct Palette {
  std::vector<std::uint32_t> colours;
  std::array<std::uint8_t, 256> ofGrey{};  // entry of each grey level
  std::vector<std::uint8_t> ofColour;      // entry of each 6-6-6 bit colour cell
  // Keeps the top six bits of each channel, giving an index below 2^18. For 0xFF8000 the parts are
  // 63, 32 and 0, so the cell is 63 * 4096 + 32 * 64 = 260096.
  static std::size_t Cell(std::uint32_t p) { return (R(p) >> 2) << 12 | (G(p) >> 2) << 6 | (B(p) >> 2); }

  // Greys use their own table at full 8-bit precision, so neighbouring levels are not merged by
  // the 6-bit cells. A colour must come from the animation the palette was made from, since cells
  // not seen there hold entry 0.
  std::uint8_t Of(std::uint32_t p) const { return IsGrey(p) ? ofGrey[R(p)] : ofColour[Cell(p)]; }
};

// Finds the entry with the smallest weighted squared distance, with green counting most and blue
// least: a difference of 10 costs 400 in green, 300 in red and 200 in blue. Ties keep the lower
// index. The list must not exceed 256 entries, or the returned byte would not hold the index.
std::uint8_t Nearest(const std::vector<std::uint32_t>& colours, int r, int g, int b) {
  std::size_t best = 0;
  long bestDistance = -1;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const long dr = R(colours[i]) - r, dg = G(colours[i]) - g, db = B(colours[i]) - b;
    const long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
    if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = i;
  }
  return static_cast<std::uint8_t>(best);
}

// Counts greys by level and other colours by cell over all frames, fills up to 256 entries, then
// precomputes the nearest entry for every grey level and every cell seen. Sharing one palette
// across the loop lets WriteGif compare frames by index.
Palette MakePalette(const Animation& a) {
  constexpr std::size_t kEntries = 256;
  std::array<std::uint64_t, 256> greyCount{};
  std::map<std::uint32_t, std::uint64_t> colourCount;  // by 6-6-6 cell, the cell's first colour kept
  std::vector<std::uint64_t> cellCount(1 << 18, 0);
  std::vector<std::uint32_t> cellColour(1 << 18, 0);
  for (const auto& frame : a.frames)
    for (std::uint32_t p : frame) {
      if (IsGrey(p)) {
        ++greyCount[R(p)];
        continue;
      }
      const std::size_t cell = Palette::Cell(p);
      // The first pixel seen in a cell stands for all colours that fall into it.
      if (cellCount[cell]++ == 0) cellColour[cell] = p;
    }
  Palette palette;
  std::vector<int> greys;
  for (int level = 0; level < 256; ++level)
    if (greyCount[level]) greys.push_back(level);
  std::vector<std::pair<std::uint64_t, std::uint32_t>> cells;
  for (std::size_t cell = 0; cell < cellCount.size(); ++cell)
    if (cellCount[cell]) cells.push_back({cellCount[cell], cellColour[cell]});
  // Colours keep at least a quarter of the palette when there are that many; greys take the rest.
  const std::size_t colourShare = std::min(cells.size(), kEntries / 4);
  if (greys.size() > kEntries - colourShare) {
    // Sorting by use happens only when greys must be dropped; otherwise they stay in order of
    // level.
    std::sort(greys.begin(), greys.end(), [&](int x, int y) { return greyCount[x] > greyCount[y]; });
    greys.resize(kEntries - colourShare);
  }
  for (int level : greys) palette.colours.push_back(0x010101u * static_cast<std::uint32_t>(level));
  // The most used colours, as many as fit.
  std::sort(cells.begin(), cells.end(), [](auto& x, auto& y) { return x.first > y.first; });
  for (std::size_t i = 0; i < cells.size() && palette.colours.size() < kEntries; ++i)
    palette.colours.push_back(cells[i].second);
  if (palette.colours.empty()) palette.colours.push_back(0);
  for (int level = 0; level < 256; ++level)
    palette.ofGrey[level] = Nearest(palette.colours, level, level, level);
  palette.ofColour.assign(1 << 18, 0);
  for (std::size_t cell = 0; cell < cellCount.size(); ++cell)
    if (cellCount[cell])
      palette.ofColour[cell] =
          Nearest(palette.colours, R(cellColour[cell]), G(cellColour[cell]), B(cellColour[cell]));
  return palette;
}

// Returns the number of bytes written; a short count is how giflib learns that the write failed.
int GifWriteTo(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::FILE*>(gif->UserData);
  return static_cast<int>(std::fwrite(data, 1, static_cast<std::size_t>(length), out));
}

// Streams the GIF into a temporary file. The flag ok carries success through the steps: after a
// failure the remaining ones are skipped, but the closing and freeing at the end still run.
bool WriteGif(const fs::path& path, const Animation& a, std::string& error) {
  const Palette palette = MakePalette(a);
  const fs::path temporary = TemporaryBeside(path);
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) {
    error = fmt::format("{}: cannot be written (the folder may be missing or read-only)", path.string());
    return false;
  }
  int gifError = 0;
  GifFileType* gif = EGifOpen(out, &GifWriteTo, &gifError);
  bool ok = gif != nullptr;
  if (ok) EGifSetGifVersion(gif, true);  // 89a: the delays and the loop are extensions
  // giflib wants a colour count that is a power of two, so the table is padded with black to 256.
  std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < palette.colours.size(); ++i)
    colours[i] = {R(palette.colours[i]), G(palette.colours[i]), B(palette.colours[i])};
  ColorMapObject* map = ok ? GifMakeMapObject(256, colours.data()) : nullptr;
  ok = ok && map && EGifPutScreenDesc(gif, a.width, a.height, 8, 0, map) != GIF_ERROR;
  // Loop forever: the NETSCAPE2.0 application extension.
  const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  // Sub-block id 1, followed by a 16-bit repeat count with the low byte first; zero means no
  // limit.
  const GifByteType loop[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
       EGifPutExtensionBlock(gif, sizeof netscape, netscape) != GIF_ERROR &&
       EGifPutExtensionBlock(gif, sizeof loop, loop) != GIF_ERROR &&
       EGifPutExtensionTrailer(gif) != GIF_ERROR;
  // GIF delays are in hundredths of a second. At 1/30 s, 3.33 rounds to 3. The floor of 2 is there
  // because many viewers slow down shorter delays.
  const int centiseconds = std::max(2, static_cast<int>(std::lround(a.frameSeconds * 100)));
  // Each frame after the first is only the rectangle that changed, drawn over the one before.
  const std::size_t pixels = static_cast<std::size_t>(a.width) * a.height;
  std::vector<GifPixelType> previous, current(pixels);
  for (const auto& frame : a.frames) {
    if (!ok) break;
    // Comparing palette indices rather than source colours means that differences lost in the
    // palette do not enlarge the rectangle.
    for (std::size_t p = 0; p < pixels; ++p) current[p] = palette.Of(frame[p]);
    int left = 0, top = 0, right = a.width - 1, bottom = a.height - 1;
    if (!previous.empty()) {
      // Starts with an inverted rectangle that any changed pixel corrects. Changes at (3,5) and
      // (7,6) give left 3, right 7, top 5 and bottom 6, an area 5 wide and 2 high. If right is
      // still -1, nothing changed.
      left = a.width, top = a.height, right = -1, bottom = -1;
      for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
          const std::size_t p = static_cast<std::size_t>(y) * a.width + x;
          if (current[p] == previous[p]) continue;
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      if (right < 0) left = top = right = bottom = 0;  // unchanged: one pixel, as it was
    }
    GraphicsControlBlock control{};
    // The earlier picture has to stay on the canvas, because the next frame repaints just its own
    // rectangle.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = centiseconds;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    const int width = right - left + 1;
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_ERROR &&
         EGifPutImageDesc(gif, left, top, width, bottom - top + 1, false, nullptr) != GIF_ERROR;
    for (int y = top; ok && y <= bottom; ++y)
      ok =
          EGifPutLine(gif, current.data() + static_cast<std::size_t>(y) * a.width + left, width) != GIF_ERROR;
    previous.swap(current);
    // The first swap leaves current empty, as previous began without pixels, so it is sized again
    // before the next frame is indexed.
    current.resize(pixels);
  }
  // Closing writes the GIF trailer, so its failure also spoils the file. It must come before
  // fclose, as it still writes through out.
  if (gif && EGifCloseFile(gif, &gifError) == GIF_ERROR) ok = false;
  if (std::fclose(out) != 0) ok = false;  // the last of the data reaches the disk here
  GifFreeMapObject(map);
  if (!ok) {
    std::error_code ec;
    fs::remove(temporary, ec);
    error = fmt::format("{}: cannot be written (the disk may be full)", path.string());
    return false;
  }
  return Publish(temporary, path, error);
}

// The encoder may deliver the PNG in several pieces, so each call appends to the vector passed as
// context.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

bool WritePngFrames(const fs::path& folder, const Animation& a, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The check is on the folder itself, so one that already existed is accepted.
  if (!fs::is_directory(folder, ec)) {
    error = fmt::format("{}: the folder cannot be made", folder.string());
    return false;
  }
  for (std::size_t i = 0; i < a.frames.size(); ++i) {
    std::vector<std::uint8_t> rgb(a.frames[i].size() * 3);
    for (std::size_t p = 0; p < a.frames[i].size(); ++p) {
      rgb[p * 3] = R(a.frames[i][p]);
      rgb[p * 3 + 1] = G(a.frames[i][p]);
      rgb[p * 3 + 2] = B(a.frames[i][p]);
    }
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(&AppendBytes, &png, a.width, a.height, 3, rgb.data(), a.width * 3)) {
      error = fmt::format("{}: PNG encoding failed", folder.string());
      return false;
    }
    // Zero-padded numbers keep the files in frame order when sorted by name. Each frame is
    // published separately, so a failure leaves the earlier ones in place.
    if (!WriteBytes(folder / fmt::format("frame-{:04}.png", i), png.data(), png.size(), error)) return false;
  }
  return true;
}

}  // namespace

AnimationFormat AnimationFormatOf(const fs::path& path) {
  std::error_code ec;
  const std::string text = path.string();
  // An existing folder wins over its extension, so a directory called "a.gif" receives PNG frames.
  // A folder that does not exist yet has to be named with a trailing '/'.
  if ((!text.empty() && text.back() == '/') || fs::is_directory(path, ec)) return AnimationFormat::PngFrames;
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".webp") return AnimationFormat::WebP;
  if (extension == ".gif") return AnimationFormat::Gif;
  return AnimationFormat::Unknown;
}

bool WriteAnimation(const fs::path& path, const Animation& animation, std::string& error) {
  // The writers rely on this check and also expect every frame to hold width * height pixels.
  if (animation.frames.empty() || animation.width <= 0 || animation.height <= 0) {
    error = fmt::format("{}: nothing to write", path.string());
    return false;
  }
  switch (AnimationFormatOf(path)) {
    case AnimationFormat::WebP:
      return WriteWebP(path, animation, error);
    case AnimationFormat::Gif:
      return WriteGif(path, animation, error);
    case AnimationFormat::PngFrames:
      return WritePngFrames(path, animation, error);
    case AnimationFormat::Unknown:
      break;
  }
  error = fmt::format("{}: the format is named by the extension: .webp, .gif, or a folder for PNG frames",
                      path.string());
  return false;
}

}  // namespace rt
