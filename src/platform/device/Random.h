#pragma once
// The one global pseudo-random generator of the process. Every random choice of the app draws from
// it, so one seed (--seed) replays a whole run.
//
// - Engine std::mt19937_64 (its output is fixed by the C++ standard) with our own mapping to ranges,
//   so a seed gives the same numbers with every standard library. Each call draws exactly one
//   64-bit word, whatever its arguments.
// - A process starts from an unpredictable seed; a process-statics reset (every test) starts it
//   from seed 0, so tests are repeatable even when they do not seed.
// - Safe to call from any thread (a lock); for a repeatable sequence, draw from one thread.

#include <cstdint>

namespace rt {

class Random {
 public:
  Random() = delete;

  static void Seed(std::uint64_t seed);

  // A whole number in [min, maxExclusive); `min` when the range is empty (maxExclusive <= min).
  static int Range(int min, int maxExclusive);
  // A number between the two bounds, both ends possible; the bounds may come in either order.
  // Bounds must be finite.
  static float Range(float min, float maxInclusive);
  // A number in [0, 1], both ends possible (2^24 + 1 evenly spaced values).
  static float Value();

  static constexpr std::uint64_t kResetSeed = 0;
};

namespace detail {
// The mappings from one 64-bit draw, exposed so their ends can be checked without luck.
int RandomRangeFromBits(std::uint64_t bits, int min, int maxExclusive);
float RandomUnitFromBits(std::uint64_t bits);
float RandomRangeFromBits(std::uint64_t bits, float min, float maxInclusive);
}  // namespace detail

}  // namespace rt
