#pragma once
// A seeded random source. Instances are safe to share between threads (each draw takes a small
// lock), so a shared generator cannot be corrupted by concurrent callers.
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed5eedULL) { Seed(seed); }
  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;

  // The process-wide source. Tests seed it for reproducible runs.
  static Random& Shared();

  void Seed(uint64_t seed);

  // Next raw 32 bits.
  uint32_t NextUInt32();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform float in [min, max], both ends included (either order).
  float Range(float min, float max);
  // Uniform int in [min, max), upper end excluded; min when min == max; (max, min] when min > max.
  int Range(int min, int max);
  // Uniform double in [0, 1), as a per-call generator's NextDouble.
  double NextDouble();

  struct Vec3 {
    float x, y, z;
  };
  struct Vec2 {
    float x, y;
  };
  // A point inside or on the unit sphere / circle.
  Vec3 InsideUnitSphere();
  Vec2 InsideUnitCircle();
  Vec3 OnUnitSphere();

  // Fisher-Yates, in place.
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
      int j = Range(0, i + 1);
      using std::swap;
      swap(items[i], items[j]);
    }
  }

 private:
  uint32_t NextLocked();
  std::mutex m_;
  uint64_t s_[2];
};
