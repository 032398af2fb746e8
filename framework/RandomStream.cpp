/*
 * Each number drawn asks Next for a scripted value first and turns to the source only when there
 * is none. A scripted value has already left the script when Within checks it against the call's
 * range, so a refused one is used up. The shapes go through the float Range, so a script reaches
 * them too.
 */
#include "framework/RandomStream.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Errors.h"

RandomStream& RandomStream::Shared() {
  static RandomStream stream(::Random::Shared());
  return stream;
}

void RandomStream::Seed(uint64_t seed) {
  DropScript();
  source_.Seed(seed);
}

void RandomStream::Script(std::vector<double> values) {
  std::lock_guard lock(m_);
  // Kept reversed so that pop_back takes the values in order: {0.1, 0.9} is stored as {0.9, 0.1}.
  script_.assign(values.rbegin(), values.rend());
  scripted_.store(!script_.empty(), std::memory_order_release);
}

bool RandomStream::Scripted() const { return scripted_.load(std::memory_order_acquire); }

void RandomStream::DropScript() {
  std::lock_guard lock(m_);
  script_.clear();
  scripted_.store(false, std::memory_order_release);
}

bool RandomStream::Next(double& value) {
  if (!scripted_.load(std::memory_order_acquire)) return false;
  std::lock_guard lock(m_);
  // The flag was read without the lock, so another thread may have taken the last value since.
  if (script_.empty()) return false;
  value = script_.back();
  script_.pop_back();
  scripted_.store(!script_.empty(), std::memory_order_release);
  return true;
}

namespace {
// A scripted value for a call that gives [lo, hi] (hiOpen: [lo, hi)).
double Within(double value, double lo, double hi, bool hiOpen) {
  // The negated test also refuses NaN, which fails both comparisons.
  if (!(value >= lo && (hiOpen ? value < hi : value <= hi)))
    throw ArgumentOutOfRangeError("scripted draw " + std::to_string(value) + " is outside [" + std::to_string(lo) +
                                  ", " + std::to_string(hi) + (hiOpen ? ")" : "]"));
  return value;
}
}  // namespace

uint32_t RandomStream::NextUInt32() {
  double v;
  if (!Next(v)) return source_.NextUInt32();
  return static_cast<uint32_t>(Within(std::floor(v), 0, 4294967295.0, false));
}

float RandomStream::Value() {
  double v;
  if (!Next(v)) return source_.Value();
  return static_cast<float>(Within(v, 0, 1, false));
}

float RandomStream::Range(float min, float max) {
  double v;
  if (!Next(v)) return source_.Range(min, max);
  return static_cast<float>(Within(v, std::min(min, max), std::max(min, max), false));
}

int RandomStream::Range(int min, int max) {
  double v;
  if (!Next(v)) return source_.Range(min, max);
  // Floored before the check: 2.7 counts as 2, and -0.5 becomes -1.
  v = std::floor(v);
  if (min == max) return static_cast<int>(Within(v, min, min, false));
  if (min < max) return static_cast<int>(Within(v, min, max, true));
  // Range(5, 2) accepts [3, 6), that is 3, 4 or 5; adding 1.0 in double cannot overflow an int.
  return static_cast<int>(Within(v, max + 1.0, min + 1.0, true));
}

double RandomStream::NextDouble() {
  double v;
  if (!Next(v)) return source_.NextDouble();
  return Within(v, 0, 1, true);
}

// The shapes draw as the source's own do, one coordinate at a time, so unscripted they give the
// source's sequence.
::Random::Vec3 RandomStream::InsideUnitSphere() {
  for (;;) {
    float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f), z = Range(-1.0f, 1.0f);
    // Points of the cube outside the sphere are drawn again: a scripted 1, 1, 1 sums to 3 and
    // costs three values.
    if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
  }
}

::Random::Vec2 RandomStream::InsideUnitCircle() {
  for (;;) {
    float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

::Random::Vec3 RandomStream::OnUnitSphere() {
  for (;;) {
    ::Random::Vec3 p = InsideUnitSphere();
    float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // A point almost at the centre is too short to divide by reliably, so another is drawn.
    if (len > 1e-4f) return {p.x / len, p.y / len, p.z / len};
  }
}
