#pragma once
// Fonts: a family with a regular and a bold face file, and the measured faces text layout uses.
//
// The app's family is DejaVu Sans / DejaVu Sans Bold (Latin and Cyrillic), taken from the system's
// font directories (the XDG data directories' fonts/ folders, searched recursively), or from
// assets/fonts/ when a copy is placed there. Names authored for another platform's built-in font
// ("Arial", "Arial.ttf", "LegacyRuntime.ttf") resolve to the same family.

#include <memory>
#include <string>
#include <string_view>

namespace rt {

class Font {
 public:
  Font(std::string name, std::string regularFile, std::string boldFile);

  const std::string& Name() const { return name_; }
  const std::string& RegularFile() const { return regular_; }
  const std::string& BoldFile() const { return bold_; }
  const std::string& File(bool bold) const { return bold ? bold_ : regular_; }

  // DejaVu Sans; nullptr (after an error line) when its files cannot be found.
  static std::shared_ptr<const Font> Default();
  // A family by name ("DejaVuSans", or one of the aliases above); nullptr after an error line
  // naming the font when unknown or missing.
  static std::shared_ptr<const Font> Load(const std::string& name);
  // The same without logging: nullptr with `error` set.
  static std::shared_ptr<const Font> Find(const std::string& name, std::string& error);

 private:
  std::string name_, regular_, bold_;
};

using FontPtr = std::shared_ptr<const Font>;

// One face file at one size as text layout measures it, opened once through the installed font
// engine and shared (process-wide, never reset). Sizes are in pixels of the face's em box, so at
// size 40 a line is about 47 units high.
class FontFace {
 public:
  struct Metrics {
    int ascent = 0;
    int descent = 0;   // negative, below the baseline
    int height = 0;    // ascent - descent: the raster height of one line
    int lineSkip = 0;  // recommended distance between baselines
  };

  // nullptr (after an error line) when the file cannot be opened or no font engine is installed.
  static const FontFace* Get(const std::string& file, int size);

  virtual ~FontFace() = default;
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int Size() const { return size_; }
  int Ascent() const { return metrics_.ascent; }
  int Descent() const { return metrics_.descent; }
  int Height() const { return metrics_.height; }
  int LineSkip() const { return metrics_.lineSkip; }
  // Advance width of a UTF-8 string on one line.
  virtual int Width(std::string_view utf8) const = 0;

 protected:
  FontFace(int size, Metrics metrics) : size_(size), metrics_(metrics) {}

 private:
  int size_;
  Metrics metrics_;
};

// The platform's font library behind FontFace::Get (SDL_ttf: platform/sdl/TtfFonts.h); the
// renderer backend rasterises with the same library. The program, the tests and the benchmarks
// install it before loading anything.
class FontEngine {
 public:
  virtual ~FontEngine() = default;
  // The face of `file` at `size` pixels; nullptr with `error` set when it cannot be opened.
  virtual std::unique_ptr<FontFace> Open(const std::string& file, int size, std::string& error) = 0;
};

namespace Fonts {
// Installs the engine FontFace::Get opens faces with (faces opened before stay); returns the
// previous one. Main thread only.
std::shared_ptr<FontEngine> InstallEngine(std::shared_ptr<FontEngine> engine);
}  // namespace Fonts

}  // namespace rt
