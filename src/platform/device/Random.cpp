#include "platform/device/Random.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <random>

#include "platform/core/ProcessStatics.h"

namespace rt {

namespace {

struct Generator {
  std::mutex mutex;
  std::mt19937_64 engine{StartSeed()};

  static std::uint64_t StartSeed() {
    try {
      std::random_device device;
      return (std::uint64_t{device()} << 32) ^ device();
    } catch (...) {  // no entropy source: the clock is unpredictable enough for an app
      return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
  }

  std::uint64_t Draw() {
    std::lock_guard lock(mutex);
    return engine();
  }
};

Generator& TheGenerator() {
  static Generator generator;
  return generator;
}

const StaticReset reset_([] { Random::Seed(Random::kResetSeed); });

// floor(bits * span / 2^64) in 64-bit arithmetic: a value in [0, span) for span <= 2^32.
std::uint64_t Scale(std::uint64_t bits, std::uint64_t span) {
  const std::uint64_t high = bits >> 32;
  const std::uint64_t low = bits & 0xffffffffu;
  return (high * span + ((low * span) >> 32)) >> 32;
}

}  // namespace

int detail::RandomRangeFromBits(std::uint64_t bits, int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint64_t>(std::int64_t{maxExclusive} - std::int64_t{min});
  return static_cast<int>(std::int64_t{min} + static_cast<std::int64_t>(Scale(bits, span)));
}

float detail::RandomUnitFromBits(std::uint64_t bits) {
  constexpr std::uint64_t kSteps = std::uint64_t{1} << 24;
  return static_cast<float>(Scale(bits, kSteps + 1)) / static_cast<float>(kSteps);
}

float detail::RandomRangeFromBits(std::uint64_t bits, float min, float maxInclusive) {
  // std::lerp gives exactly `min` at 0 and `maxInclusive` at 1 and never leaves the bounds.
  return std::lerp(min, maxInclusive, RandomUnitFromBits(bits));
}

void Random::Seed(std::uint64_t seed) {
  auto& g = TheGenerator();
  std::lock_guard lock(g.mutex);
  g.engine.seed(seed);
}

int Random::Range(int min, int maxExclusive) {
  return detail::RandomRangeFromBits(TheGenerator().Draw(), min, maxExclusive);
}

float Random::Range(float min, float maxInclusive) {
  return detail::RandomRangeFromBits(TheGenerator().Draw(), min, maxInclusive);
}

float Random::Value() { return detail::RandomUnitFromBits(TheGenerator().Draw()); }

}  // namespace rt
