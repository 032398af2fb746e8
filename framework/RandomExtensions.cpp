/*
 * Index and integer picks; two overloads draw from RandomStream::Shared(), while the one given a
 * value only searches the thresholds.
 */
#include "framework/RandomExtensions.h"

#include "base/Errors.h"

int32_t RandomExtensions::Random(const Array<float>& listCheck) {
  if (listCheck.IsNull()) throw ArgumentNullError("listCheck");
  double r = RandomStream::Shared().NextDouble();
  double sum = 0.0;
  for (size_t i = 0; i < listCheck->size(); ++i) {
    // With weights {0.25, 0.5}, r = 0.6 gives 1 (0.6 < 0.75), and r = 0.8 leaves the loop for
    // index 0.
    sum += static_cast<double>((*listCheck)[i]);
    if (r < sum) return static_cast<int32_t>(i);
  }
  return 0;
}

int32_t RandomExtensions::Random(int32_t minReward, int32_t maxReward) {
  if (maxReward < minReward) throw ArgumentOutOfRangeError("minReward", "'minReward' cannot be greater than maxValue.");
  return RandomStream::Shared().Range(minReward, maxReward);
}

int32_t RandomExtensions::Random(const Array<float>& listCheck, float value) {
  if (listCheck.IsNull()) throw ArgumentNullError("listCheck");
  for (int32_t i = static_cast<int32_t>(listCheck->size()) - 1; i >= 0; --i) {
    // With {0, 10, 20}, 15 fails against 20 and gives 1.
    if (value >= (*listCheck)[i]) return i;
  }
  return -1;
}
