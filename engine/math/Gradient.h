#pragma once
// A colour gradient over [0, 1]: colour keys at times, blended linearly between neighbours and
// held at the end keys' colours outside them (and outside [0, 1]). No key gives white, one key a
// constant. Keys are kept in time order; a key added at a time that already has one replaces it.
#include <vector>

#include "engine/math/Math.h"

struct GradientColorKey {
  Color color;
  float time = 0;
  constexpr GradientColorKey() = default;
  constexpr GradientColorKey(Color c, float t) : color(c), time(t) {}
};

class Gradient {
 public:
  Gradient() = default;
  explicit Gradient(std::vector<GradientColorKey> keys) { SetKeys(std::move(keys)); }

  // Times are clamped into [0, 1].
  void SetKeys(std::vector<GradientColorKey> keys);
  const std::vector<GradientColorKey>& ColorKeys() const { return keys_; }
  Color Evaluate(float time) const;

 private:
  std::vector<GradientColorKey> keys_;
};
