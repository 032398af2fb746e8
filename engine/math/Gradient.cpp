/*
 * Keeps colour keys in strictly rising time and blends the two around a given time. SetKeys sets
 * up the order and the distinct times that Evaluate needs for its search and its division.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

void Gradient::SetKeys(std::vector<GradientColorKey> keys) {
  // Clamping precedes the merge below because it can create equal times: 1.2 and 1.5 both become
  // 1.
  for (GradientColorKey& k : keys) k.time = std::clamp(k.time, 0.0f, 1.0f);
  // Stable, so of two keys at one time the later given is the one kept.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
  keys_.clear();
  for (const GradientColorKey& k : keys) {
    if (!keys_.empty() && keys_.back().time == k.time)
      keys_.back() = k;
    else
      keys_.push_back(k);
  }
}

Color Gradient::Evaluate(float time) const {
  if (keys_.empty()) return Color::White();
  if (time <= keys_.front().time) return keys_.front().color;
  if (time >= keys_.back().time) return keys_.back().color;
  const auto after =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const GradientColorKey& k) { return t < k.time; });
  // The end tests leave time strictly between the first and last key, so both neighbours exist.
  const GradientColorKey& b = *after;
  const GradientColorKey& a = *(after - 1);
  return Color::LerpUnclamped(a.color, b.color, (time - a.time) / (b.time - a.time));
}
