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

// One face file at one size, opened once and shared (process-wide; the font engine starts on first
// use and stops at the process statics' reset). Sizes are in pixels of the face's em box, so at
// size 40 a line is about 47 units high.
class FontFace {
 public:
  // nullptr (after an error line) when the file cannot be opened.
  static const FontFace* Get(const std::string& file, int size);

  int Size() const { return size_; }
  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }    // negative, below the baseline
  int Height() const { return height_; }      // ascent - descent: the raster height of one line
  int LineSkip() const { return lineSkip_; }  // recommended distance between baselines
  // Advance width of a UTF-8 string on one line.
  int Width(std::string_view utf8) const;
  // The engine's face handle, for the renderer's rasteriser (a TTF_Font*).
  void* Native() const { return native_; }

  FontFace(void* native, int size);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

 private:
  void* native_;
  int size_, ascent_, descent_, height_, lineSkip_;
};

}  // namespace rt
