/*
 * Produces pseudo-random integers, floats and points from one 128-bit state guarded by a mutex.
 * Seed fills the state, NextLocked advances it, and every other draw is built on that step. The
 * point functions draw each coordinate separately, so threads sharing a generator can interleave
 * between coordinates.
 */
#include "base/Random.h"

#include <cmath>

namespace {
// Advances x in place, which is why two calls in a row give Seed two different words.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
}  // namespace

Random& Random::Shared() {
  static Random shared;
  return shared;
}

void Random::Seed(uint64_t seed) {
  std::lock_guard lock(m_);
  s_[0] = SplitMix(seed);
  s_[1] = SplitMix(seed);
  // An all-zero state would stay zero forever under the xor and shift steps.
  if (s_[0] == 0 && s_[1] == 0) s_[1] = 1;
}

// xorshift128+, upper 32 bits
uint32_t Random::NextLocked() {
  // Takes no lock itself; the caller must hold m_.
  uint64_t s1 = s_[0];
  const uint64_t s0 = s_[1];
  s_[0] = s0;
  s1 ^= s1 << 23;
  s_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return static_cast<uint32_t>((s_[1] + s0) >> 32);
}

uint32_t Random::NextUInt32() {
  std::lock_guard lock(m_);
  return NextLocked();
}

float Random::Value() {
  // 2^24 + 1 equally spaced values from 0 to 1 inclusive.
  uint32_t r = NextUInt32() % 16777217u;
  // A float holds every integer up to 2^24 exactly, so the division is exact and 1.0 can occur.
  return static_cast<float>(r) / 16777216.0f;
}

float Random::Range(float min, float max) {
  float v = min + (max - min) * Value();
  // Guard against rounding past either end.
  float lo = min < max ? min : max, hi = min < max ? max : min;
  return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int min, int max) {
  // Returns without drawing, so the sequence does not advance.
  if (min == max) return min;
  if (min < max) {
    // Widened to 64 bits because max - min can overflow an int. max itself is never returned.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextUInt32() % span));
  }
  // With reversed bounds min is still included and max excluded: Range(5, 2) gives 3, 4 or 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(min) - max);
  return static_cast<int>(max + 1 + static_cast<int64_t>(NextUInt32() % span));
}

double Random::NextDouble() {
  // One lock covers both draws, so the two halves are consecutive outputs. The top 53 bits fill a
  // double's precision and keep the result below 1.
  std::lock_guard lock(m_);
  uint64_t hi = NextLocked(), lo = NextLocked();
  uint64_t bits53 = ((hi << 32) | lo) >> 11;
  return static_cast<double>(bits53) / 9007199254740992.0;
}

Random::Vec3 Random::InsideUnitSphere() {
  for (;;) {
    float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f), z = Range(-1.0f, 1.0f);
    // Points in the cube's corners are rejected and redrawn; scaling them inward instead would
    // make the density uneven.
    if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
  }
}

Random::Vec2 Random::InsideUnitCircle() {
  for (;;) {
    float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

Random::Vec3 Random::OnUnitSphere() {
  for (;;) {
    Vec3 p = InsideUnitSphere();
    float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // Very short vectors are redrawn, since dividing by a length near zero would lose the
    // direction.
    if (len > 1e-4f) return {p.x / len, p.y / len, p.z / len};
  }
}
