#pragma once
// Random picks shared by the whole program. Every draw comes from one generator that takes a lock
// per draw, so the main loop and the workers of server calls can pick at once without corrupting
// it, and a test that seeds it gets the same sequence of picks every run.
#include <cstdint>

#include "base/Collections.h"
#include "base/Random.h"

class RandomExtensions {
 public:
  // The shared generator, created on first use and never replaced.
  static ::Random& rng();

  // A weighted index: draws r in [0, 1) and returns the first index at which the running sum of
  // the weights exceeds r. What the weights leave uncovered below 1 falls to index 0, and so does
  // an empty array; weights past the point where the sum reaches 1 lose the excess. A missing
  // array is an invalid argument.
  static int32_t Random(const Array<float>& listCheck);

  // A uniform integer from minReward up to but not including maxReward; minReward when the two
  // are equal. maxReward below minReward is an invalid argument.
  static int32_t Random(int32_t minReward, int32_t maxReward);
};
