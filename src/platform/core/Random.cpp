/*
 * Draws from one engine, so the order of calls affects the results; an empty or reversed range
 * gives its minimum without advancing the engine.
 */
#include "platform/core/Random.h"

namespace rr {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
  return d(engine);
}

}  // namespace rr
