#pragma once
// Random picks shared by the whole program. Every draw comes from the program's one stream
// (RandomStream::Shared), which takes a lock per draw, so the main loop and the workers of server
// calls can pick at once without corrupting it; a test that seeds it gets the same sequence of picks
// every run, and one that scripts it chooses the picks.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/Collections.h"
#include "base/Random.h"
#include "framework/RandomStream.h"

class RandomExtensions {
 public:
  // A weighted index: draws r in [0, 1) and returns the first index at which the running sum of
  // the weights exceeds r. What the weights leave uncovered below 1 falls to index 0, and so does
  // an empty array; weights past the point where the sum reaches 1 lose the excess. A missing
  // array is an invalid argument.
  static int32_t Random(const Array<float>& listCheck);

  // Shuffles in place with the shared stream: while n > 1, draw k from [0, n), lower n and
  // swap the elements at n and k. A null or one-element collection is left alone and draws nothing.
  template <class T>
  static void Shuffle(const Array<T>& array) {
    if (array) ShuffleInPlace(*array);
  }
  template <class T>
  static void Shuffle(const List<T>& list) {
    if (list) ShuffleInPlace(*list);
  }
  // A shuffled copy of any sequence: each element, in order, gets the next non-negative number of
  // the shared stream, and the copy is sorted by those numbers, equal numbers keeping their order.
  template <class T>
  static List<T> Shuffle(const std::vector<T>& sequence) {
    RandomStream& stream = RandomStream::Shared();
    std::vector<std::pair<uint32_t, const T*>> keyed;
    keyed.reserve(sequence.size());
    for (const T& item : sequence) keyed.push_back({stream.NextUInt32() >> 1, &item});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    List<T> out = NewList<T>();
    out->reserve(keyed.size());
    for (const auto& k : keyed) out->push_back(*k.second);
    return out;
  }

  // The highest index i with value >= listCheck[i], searching from the last element down; -1 when
  // there is none. A null array is an invalid argument.
  static int32_t Random(const Array<float>& listCheck, float value);

  // A uniform integer from minReward up to but not including maxReward; minReward when the two
  // are equal. maxReward below minReward is an invalid argument.
  static int32_t Random(int32_t minReward, int32_t maxReward);

 private:
  template <class V>
  static void ShuffleInPlace(V& items) {
    int n = static_cast<int>(items.size());
    while (n > 1) {
      int k = RandomStream::Shared().Range(0, n);
      --n;
      using std::swap;
      swap(items[n], items[k]);
    }
  }
};
