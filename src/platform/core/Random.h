// The one source of random draws, seedable so that a test or a replay gets the same run.
#pragma once

#include <cstdint>
#include <random>

namespace rr {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5EEDu) : engine(seed) {}
  void Seed(uint64_t seed) { engine.seed(seed); }
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine;
};

}  // namespace rr
