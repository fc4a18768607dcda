#pragma once
// Sound clips: the packaged WAV or OGG files under assets/sound/, loaded by asset path.
//
//   auto clip = AudioClips::Load("sound/click");  // assets/sound/click.wav (or .ogg)
//   if (!clip) return;                             // missing or unreadable: one error line logged
//
// A clip is immutable once loaded and shared by every source that plays it. Its length is read
// from the file itself (WAV chunk sizes, the last Ogg page's granule position), so the null backend
// can time playback without decoding audio. The backend that plays it keeps its own decoded copy.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class AudioClip {
 public:
  enum class Format { Wav, Ogg };

  // `bytes` are the whole file. Use AudioClips::Load or AudioClips::FromBytes to make one.
  AudioClip(std::string name, Format format, double lengthSeconds, std::vector<uint8_t> bytes);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }  // the asset path it was loaded by
  Format GetFormat() const { return format_; }
  double LengthSeconds() const { return lengthSeconds_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  uint64_t Id() const { return id_; }  // unique for the process; backends key their decoded copies by it

 private:
  std::string name_;
  Format format_;
  double lengthSeconds_;
  std::vector<uint8_t> bytes_;
  uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

namespace AudioClips {

// Loads (once; later calls share the result) the clip of an asset path without extension,
// relative to the asset folder (Assets.h): NAME.wav, else NAME.ogg. A missing or unreadable file logs one
// error line naming the path and returns nullptr; the caller decides what to do without it.
AudioClipPtr Load(const std::string& assetPath);
// The same from another asset directory, without logging: nullptr with `error` set on failure.
AudioClipPtr TryLoad(const std::string& assetPath, const std::string& assetDirectory, std::string& error);
// Parses a whole WAV or OGG file held in memory; nullptr with `error` set when it is not one.
// `name` names the clip (and the file in errors).
AudioClipPtr FromBytes(std::string name, std::vector<uint8_t> bytes, std::string& error);

}  // namespace AudioClips
}  // namespace rt
