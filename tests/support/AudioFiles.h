#pragma once
// Sound files made in memory for tests: WAV of an exact length, and the skeleton of an Ogg Vorbis
// stream (first and last pages only) whose length parsers can read.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace test {

inline void PutLe(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}
inline void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

// 16-bit PCM silence of `seconds`; with `listChunk` an extra chunk sits between format and data.
inline std::vector<uint8_t> WavBytes(double seconds, uint32_t rate, uint16_t channels,
                                     bool listChunk = false) {
  const uint32_t frames = uint32_t(seconds * rate + 0.5);
  const uint32_t dataSize = frames * channels * 2;
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  PutLe(b, 36 + dataSize + (listChunk ? 14 : 0), 4);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  PutLe(b, 16, 4);
  PutLe(b, 1, 2);  // PCM
  PutLe(b, channels, 2);
  PutLe(b, rate, 4);
  PutLe(b, rate * channels * 2, 4);
  PutLe(b, channels * 2, 2);
  PutLe(b, 16, 2);
  if (listChunk) {
    PutTag(b, "LIST");
    PutLe(b, 5, 4);  // odd size: padded to 6
    PutTag(b, "INFO");
    b.push_back('x');
    b.push_back(0);
  }
  PutTag(b, "data");
  PutLe(b, dataSize, 4);
  b.resize(b.size() + dataSize, 0);
  return b;
}

inline void PutOggPage(std::vector<uint8_t>& b, uint64_t granule, const std::vector<uint8_t>& packet) {
  PutTag(b, "OggS");
  b.push_back(0);  // version
  b.push_back(0);  // header type
  PutLe(b, granule, 8);
  PutLe(b, 1, 4);  // serial
  PutLe(b, 0, 4);  // sequence
  PutLe(b, 0, 4);  // checksum (not checked)
  b.push_back(1);  // one segment
  b.push_back(uint8_t(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
}

inline std::vector<uint8_t> OggVorbisBytes(uint32_t rate, uint64_t totalSamples) {
  std::vector<uint8_t> ident = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  PutLe(ident, 0, 4);  // version
  ident.push_back(2);  // channels
  PutLe(ident, rate, 4);
  ident.resize(30, 0);
  std::vector<uint8_t> b;
  PutOggPage(b, 0, ident);
  PutOggPage(b, totalSamples, std::vector<uint8_t>(20, 0x55));
  return b;
}

inline void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A fresh directory under the system's temporary folder, removed with everything in it.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() /
           ("illusions-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

}  // namespace test
