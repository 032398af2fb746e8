#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "base/Random.h"

// The program's one random stream: the process-wide source (Random::Shared), drawn through here so
// that a test can script the draws a rule makes. Every draw a battle or a menu makes (uniform,
// integer, weighted pick, shuffle) comes from it; unscripted, every call is the source's own.
class RandomStream {
 public:
  explicit RandomStream(::Random& source) : source_(source) {}
  RandomStream(const RandomStream&) = delete;
  RandomStream& operator=(const RandomStream&) = delete;

  // The stream over Random::Shared().
  static RandomStream& Shared();

  // Seeds the source and drops what is left of a script.
  void Seed(uint64_t seed);

  // Tests: the next draws give these values, one a call and in order, whatever the call (an int
  // range gives the value as an int; the unit shapes take one per coordinate and try); then the
  // seeded sequence goes on where it was, none of it used. A scripted value outside what the call
  // can give is an ArgumentOutOfRangeError naming it. Seeding drops the rest of a script.
  void Script(std::vector<double> values);
  // Whether scripted values are left.
  bool Scripted() const;

  uint32_t NextUInt32();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform float in [min, max], both ends included (either order).
  float Range(float min, float max);
  // Uniform int in [min, max), upper end excluded; min when min == max; (max, min] when min > max.
  int Range(int min, int max);
  // Uniform double in [0, 1).
  double NextDouble();
  ::Random::Vec3 InsideUnitSphere();
  ::Random::Vec2 InsideUnitCircle();
  ::Random::Vec3 OnUnitSphere();

  // Fisher-Yates, in place, as the source's own.
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
      int j = Range(0, i + 1);
      using std::swap;
      swap(items[i], items[j]);
    }
  }

 private:
  void DropScript();
  // The next scripted value, when there is one.
  bool Next(double& value);

  ::Random& source_;
  mutable std::mutex m_;
  std::vector<double> script_;  // the next value last
  // Whether script_ holds values, written under m_: an unscripted draw (every draw of a game)
  // reads it without taking the lock, so each draw pays only the source's own lock.
  std::atomic<bool> scripted_{false};
};
