#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"

namespace rt {

namespace {

std::atomic<uint64_t> nextClipId{1};

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint64_t Le64(const uint8_t* p) { return Le32(p) | (uint64_t(Le32(p + 4)) << 32); }

// Length of a RIFF/WAVE file from its "fmt " and "data" chunks; < 0 with `error` set otherwise.
double WavLength(const std::vector<uint8_t>& b, std::string& error) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return -1;
  }
  uint32_t rate = 0, blockAlign = 0;
  std::size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + pos;
    const uint64_t size = Le32(chunk + 4);
    const std::size_t body = pos + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || body + 16 > b.size()) break;
      rate = Le32(b.data() + body + 4);
      blockAlign = Le16(b.data() + body + 12);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (rate == 0 || blockAlign == 0) {
        error = "WAV data before a valid format chunk";
        return -1;
      }
      // A truncated last chunk plays what is there.
      const uint64_t available = std::min<uint64_t>(size, b.size() - body);
      return double(available / blockAlign) / rate;
    }
    pos = body + size + (size & 1);
  }
  error = "WAV file without a format and a data chunk";
  return -1;
}

// Length of an Ogg Vorbis file: the last page's granule position over the stream's sample rate.
double OggLength(const std::vector<uint8_t>& b, std::string& error) {
  // First page: 27-byte header, segment table, then the identification packet "\x01vorbis".
  if (b.size() < 28 || std::memcmp(b.data(), "OggS", 4) != 0) {
    error = "not an Ogg file";
    return -1;
  }
  const std::size_t packet = 27 + b[26];
  if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(b.data() + packet + 1, "vorbis", 6) != 0) {
    error = "Ogg stream is not Vorbis";
    return -1;
  }
  const uint32_t rate = Le32(b.data() + packet + 12);
  if (rate == 0) {
    error = "Vorbis stream with a sample rate of 0";
    return -1;
  }
  for (std::size_t i = b.size() - 27 + 1; i-- > 0;)
    if (std::memcmp(b.data() + i, "OggS", 4) == 0) {
      const uint64_t granule = Le64(b.data() + i + 6);
      if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
      return double(granule) / rate;
    }
  error = "Ogg file without a final page";
  return -1;
}

struct ClipState {
  std::map<std::string, AudioClipPtr, std::less<>> loaded;  // by file path without extension
};

ClipState& State() {
  static ClipState state;
  return state;
}

StaticReset resetClips([] { State() = ClipState{}; });

bool ReadFile(const std::filesystem::path& file, std::vector<uint8_t>& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

AudioClip::AudioClip(std::string name, Format format, double lengthSeconds, std::vector<uint8_t> bytes)
    : name_(std::move(name)),
      format_(format),
      lengthSeconds_(lengthSeconds),
      bytes_(std::move(bytes)),
      id_(nextClipId++) {}

AudioClipPtr AudioClips::FromBytes(std::string name, std::vector<uint8_t> bytes, std::string& error) {
  const bool isOgg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
  const double length = isOgg ? OggLength(bytes, error) : WavLength(bytes, error);
  if (length < 0) return nullptr;
  return std::make_shared<const AudioClip>(
      std::move(name), isOgg ? AudioClip::Format::Ogg : AudioClip::Format::Wav, length, std::move(bytes));
}

AudioClipPtr AudioClips::TryLoad(const std::string& assetPath, const std::string& assetDirectory,
                                 std::string& error) {
  const std::filesystem::path base = std::filesystem::path(assetDirectory) / assetPath;
  ClipState& state = State();
  if (auto it = state.loaded.find(base.string()); it != state.loaded.end()) return it->second;

  for (const char* ext : {".wav", ".ogg"}) {
    std::filesystem::path file = base;
    file += ext;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::vector<uint8_t> bytes;
    if (!ReadFile(file, bytes)) {
      error = fmt::format("cannot read clip file {}", file.string());
      return nullptr;
    }
    std::string why;
    AudioClipPtr clip = FromBytes(assetPath, std::move(bytes), why);
    if (!clip) {
      error = fmt::format("clip file {} is unreadable: {}", file.string(), why);
      return nullptr;
    }
    state.loaded.emplace(base.string(), clip);
    return clip;
  }
  error = fmt::format("no clip \"{}\" (looked for {}.wav and .ogg)", assetPath, base.string());
  return nullptr;
}

AudioClipPtr AudioClips::Load(const std::string& assetPath) {
  std::string error;
  AudioClipPtr clip = TryLoad(assetPath, Assets::Dir().string(), error);
  if (!clip) Log::Error("audio: {}", error);
  return clip;
}

}  // namespace rt
